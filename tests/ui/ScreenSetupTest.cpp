// The screen-shape rule of the interface scalers, the font for Japanese devices, and the
// developer screenshot on a front end that records what it is asked to draw.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "frontends/headless/HeadlessHost.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UiScaler.h"
#include "support/EngineFixture.h"
#include "ui/CanvasScalerSetter.h"
#include "ui/FontChanger.h"
#include "ui/ScreenShooter.h"

namespace wb {
namespace {

class CanvasScalerSetterTest : public test::EngineTest {};

TEST_F(CanvasScalerSetterTest, ScreensAtLeastAsTallAsNineBySixteenFitTheWidth) {
  struct Case {
    Vec2 screen;
    float match;
  } cases[] = {
      {{1080, 1920}, 0},                     // exactly 9:16 (1920 x 9 / 16 = 1080)
      {{1200, 1920}, 1},                     // wider: fit the height
      {{390, 844}, 0},                       // a tall phone
      {{1081, 1920}, 1}, {{1920, 1080}, 1},  // landscape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
    scene().SetScreenSize(c.screen);
    UiScaler* top = nullptr;
    UiScaler* below = nullptr;
    UiScaler* hidden = nullptr;
    scene().Load([&](SceneObject& r) {
      SceneObject& canvas = r.AddChild("Canvas");
      top = &canvas.AddComponent<UiScaler>();
      below = &canvas.AddChild("Inner").AddComponent<UiScaler>();
      SceneObject& off = canvas.AddChild("Off");
      hidden = &off.AddComponent<UiScaler>();
      hidden->SetMatch(0.5f);
      off.SetActive(false);
      canvas.AddComponent<CanvasScalerSetter>();
    });
    EXPECT_EQ(top->Match(), c.match);
    EXPECT_EQ(below->Match(), c.match);
    EXPECT_EQ(hidden->Match(), 0.5f);  // only the active ones
    top->Object().Destroy();
    Frame();
  }
}

TEST_F(CanvasScalerSetterTest, AResizedWindowGetsTheRuleAgain) {
  scene().SetScreenSize({540, 960});
  UiScaler* scaler = nullptr;
  scene().Load([&](SceneObject& r) {
    SceneObject& canvas = r.AddChild("Canvas");
    scaler = &canvas.AddComponent<UiScaler>();
    canvas.AddComponent<CanvasScalerSetter>();
  });
  Frame();
  EXPECT_EQ(scaler->Match(), 0);
  scene().SetScreenSize({1280, 720});
  Frame();
  EXPECT_EQ(scaler->Match(), 1);
}

class FontChangerTest : public test::EngineTest {};

TEST_F(FontChangerTest, OnlyAJapaneseDeviceSwitchesTheFont) {
  struct Case {
    const char* language;
    const char* font;
  } cases[] = {{"ja", "Arial.ttf"}, {"ja-JP", "Arial.ttf"}, {"ko", ""}, {"en", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    host.language = c.language;
    Text* text = nullptr;
    scene().Load([&](SceneObject& r) {
      SceneObject& o = r.AddChild("Label");
      text = &o.AddComponent<Text>();
      o.AddComponent<FontChanger>();
    });
    Frame();  // it changes the font when it starts
    EXPECT_EQ(text->FontName(), c.font);
    text->Object().Destroy();
    Frame();
  }
}

// A front end that takes screenshots by writing a small file and noting what it was asked.
class ShotHost : public HeadlessHost {
 public:
  bool RenderScenePng(int width, int height, bool transparent, const std::string& file, std::string* error) override {
    ++shots;
    asked = {static_cast<float>(width), static_cast<float>(height)};
    askedTransparent = transparent;
    sceneSizeWhileDrawn = Engine::Current()->GetScene().ScreenSize();
    canvasWidthWhileDrawn = Engine::Current()->GetScene().Root().Find("Canvas")->Rect().Width();
    if (fail) {
      *error = "no renderer";
      return false;
    }
    return WriteWholeFileAtomic(file, "\x89PNG");
  }
  int shots = 0;
  Vec2 asked, sceneSizeWhileDrawn;
  float canvasWidthWhileDrawn = 0;
  bool askedTransparent = false;
  bool fail = false;
};

class ScreenShooterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    Log::Clear();
    engine = std::make_unique<Engine>(host);
    engine->GetScene().SetScreenSize({540, 960});
    engine->GetScene().Load([&](SceneObject& r) {
      SceneObject& canvas = r.AddChild("Canvas");
      scaler = &canvas.AddComponent<UiScaler>();
      canvas.AddComponent<CanvasScalerSetter>();
      shoter = &canvas.AddComponent<ScreenShooter>();
      shoter->SetClock(clock);
    });
    engine->Frame(1.f / 30);
  }
  void TearDown() override {
    engine.reset();
    for (auto& entry : std::filesystem::directory_iterator(DataFolder::Root()))
      if (entry.path().filename().string().starts_with("screen_")) std::filesystem::remove(entry.path());
  }
  void Key(Key key) {
    Input::PushKey(key);
    engine->Frame(1.f / 30);
  }

  // 2025-03-04 05:06:07 UTC
  ManualWallClock clock{std::chrono::system_clock::from_time_t(1741064767)};
  ShotHost host;
  std::unique_ptr<Engine> engine;
  UiScaler* scaler = nullptr;
  ScreenShooter* shoter = nullptr;
};

TEST_F(ScreenShooterTest, TheDigitOneTakesAShotAtItsOwnSizeIntoTheDataFolder) {
  Key(Key::Digit2);
  Key(Key::Back);
  EXPECT_EQ(host.shots, 0);
  Key(Key::Digit1);
  ASSERT_EQ(host.shots, 1);

  const std::string path = (DataFolder::Root() / "screen_768x1280_2025-03-04_05-06-07.png").string();
  EXPECT_EQ(host.asked, (Vec2{768, 1280}));
  EXPECT_FALSE(host.askedTransparent);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(Log::Contains("Took screenshot to: " + path));
  EXPECT_TRUE(host.openedLinks.empty());  // logged, never opened over the game

  // Drawn laid out for the picture (768 x 1280 is wider than 9:16: the reference height
  // fits), then laid out for the screen again at once.
  EXPECT_EQ(host.sceneSizeWhileDrawn, (Vec2{768, 1280}));
  EXPECT_FLOAT_EQ(host.canvasWidthWhileDrawn, 768);
  EXPECT_EQ(engine->GetScene().ScreenSize(), (Vec2{540, 960}));
  EXPECT_EQ(scaler->Match(), 0);
  EXPECT_FLOAT_EQ(scaler->Rect().Width(), 720);
}

TEST_F(ScreenShooterTest, AShotThatCannotBeTakenIsAWarningAndOpensNothing) {
  host.fail = true;
  EXPECT_EQ(shoter->Shot(), "");
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
  EXPECT_TRUE(Log::Contains("no renderer"));
  EXPECT_TRUE(host.openedLinks.empty());
  EXPECT_EQ(engine->GetScene().ScreenSize(), (Vec2{540, 960}));
}

TEST_F(ScreenShooterTest, ATransparentShotAsksForAnAlphaChannel) {
  shoter->SetTransparent(true);
  shoter->Shot();
  EXPECT_TRUE(host.askedTransparent);
}

}  // namespace
}  // namespace wb
