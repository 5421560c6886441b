// The on/off picture of a switch, and the press detector with its listener lists, pressed
// through the same input path a finger uses.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Graphic.h"
#include "platform/Input.h"
#include "support/EngineFixture.h"
#include "ui/PressChecker.h"
#include "ui/SpriteSwap.h"

namespace wb {
namespace {

using SpriteSwapTest = test::EngineTest;

TEST_F(SpriteSwapTest, TheImageShowsTheOnOrTheOffPictureAndTakesItsSizeOnlyWhenAsked) {
  SceneObject& o = root().AddChild("Switch");
  o.Rect().Place({0, 0}, {100, 100}, {50, 30}, {0.5f, 0.5f});
  Image& image = o.AddComponent<Image>();
  SpriteSwap& swap = o.AddComponent<SpriteSwap>();
  swap.SetSprites("UI/switch_on", "UI/switch_off");
  struct Case {
    bool active, nativeSize;
    const char* picture;
    Vec2 size;
  } cases[] = {
      {true, false, "UI/switch_on", {50, 30}},  // the image keeps its size
      {false, false, "UI/switch_off", {50, 30}},
      {true, true, "UI/switch_on", {120, 64}},  // the picture's own size
  };
  for (const Case& c : cases) {
    swap.SetSprite(c.active, c.nativeSize);
    EXPECT_EQ(image.Picture(), c.picture);
    EXPECT_EQ(o.Rect().Size(), c.size);
  }
  EXPECT_EQ(swap.GetImage(), &image);
}

TEST_F(SpriteSwapTest, WithoutAnImageNothingHappens) {
  SpriteSwap& swap = root().AddChild("Bare").AddComponent<SpriteSwap>();
  swap.SetSprites("UI/switch_on", "UI/switch_off");
  swap.SetSprite(true, true);
  EXPECT_EQ(swap.GetImage(), nullptr);
}

class PressCheckerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    area = &root().AddChild("Area");
    area->Rect().Place({0, 0}, {200, 200}, {100, 100}, {0.5f, 0.5f});
    area->AddComponent<Image>().SetColor(Color::Clear());  // takes the presses
    checker = &area->AddComponent<PressChecker>();
    checker->OnPointerDown().Add(
        [this] { heard.push_back(std::string("down ") + (checker->IsPressing() ? "pressing" : "-")); });
    checker->OnPointerUp().Add(
        [this] { heard.push_back(std::string("up ") + (checker->IsPressing() ? "pressing" : "-")); });
    Frame();
  }
  void Press(Vec2 at, int finger = 1) {
    Input::PushPointerDown(finger, at);
    Frame();
  }
  void Release(Vec2 at, int finger = 1) {
    Input::PushPointerUp(finger, at);
    Frame();
  }

  SceneObject* area = nullptr;
  PressChecker* checker = nullptr;
  std::vector<std::string> heard;
};

TEST_F(PressCheckerTest, APressAndItsReleaseTellEveryListenerInOrderAfterTheStateChanges) {
  checker->OnPointerDown().Add([this] { heard.push_back("second down"); });
  Press({200, 200});
  EXPECT_TRUE(checker->IsPressing());
  Release({260, 260});  // released off the element: the press still ends here
  EXPECT_FALSE(checker->IsPressing());
  EXPECT_EQ(heard, (std::vector<std::string>{"down pressing", "second down", "up -"}));
}

TEST_F(PressCheckerTest, APressElsewhereTellsNothing) {
  Press({20, 20});
  Release({20, 20});
  EXPECT_TRUE(heard.empty());
}

TEST_F(PressCheckerTest, AListenerTakenOffIsNotToldAgain) {
  auto token = checker->OnPointerDown().Add([this] { heard.push_back("extra"); });
  checker->OnPointerDown().Remove(token);
  Press({200, 200});
  Release({200, 200});
  EXPECT_EQ(heard, (std::vector<std::string>{"down pressing", "up -"}));
}

TEST_F(PressCheckerTest, APressHeldWhenTheElementIsHiddenEndsThere) {
  // The enlarged clue must not stay on screen when the clue area goes while it is held.
  Press({200, 200});
  area->SetActive(false);
  EXPECT_FALSE(checker->IsPressing());
  EXPECT_EQ(heard, (std::vector<std::string>{"down pressing", "up -"}));
  Release({200, 200});
  area->SetActive(true);
  EXPECT_EQ(heard.size(), 2u);  // no second release, and showing it again tells nothing
}

}  // namespace
}  // namespace wb
