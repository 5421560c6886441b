// Scroll views, texts and the canvas scaler.
#include <gtest/gtest.h>

#include "frontends/headless/HeadlessHost.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/InputGroup.h"
#include "platform/Pictures.h"
#include "platform/Resources.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/UiScaler.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

using WidgetTest = test::EngineTest;

// A tray-like view: a 500-wide viewport over content 1000 wide, both from the left edge.
struct Tray {
  ScrollView* view;
  SceneObject* content;
};
Tray MakeTray(SceneObject& root, MovementType movement, float contentWidth = 1000) {
  SceneObject& viewport = root.AddChild("viewport");
  viewport.Rect().Place({0, 0}, {100, 100}, {500, 200}, {0, 0});
  viewport.AddComponent<Image>();
  viewport.AddComponent<ClipRect>();
  auto& view = viewport.AddComponent<ScrollView>();
  SceneObject& content = viewport.AddChild("content");
  content.Rect().Place({0, 0.5f}, {0, 0}, {contentWidth, 200}, {0, 0.5f});
  view.SetContent(&content.Rect());
  view.SetMovementType(movement);
  return {&view, &content};
}

void Drag(float fromX, float toX, int steps = 10) {
  Input::PushPointerDown(0, {fromX, 200});
  for (int i = 1; i <= steps; ++i) Input::PushPointerMove(0, {fromX + (toX - fromX) * i / steps, 200});
  Input::PushPointerUp(0, {toX, 200});
}

TEST_F(WidgetTest, NormalisedPositionMapsTheContentEnds) {
  Tray tray = MakeTray(root(), MovementType::Clamped);
  EXPECT_FLOAT_EQ(tray.view->HorizontalNormalizedPosition(), 0);
  tray.view->SetHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(tray.content->Rect().anchoredPosition.x, -500);
  tray.view->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(tray.content->Rect().anchoredPosition.x, -250);
  EXPECT_FLOAT_EQ(tray.view->HorizontalNormalizedPosition(), 0.5f);
}

TEST_F(WidgetTest, DraggingMovesTheContentAndClampedStopsAtTheEnds) {
  Tray tray = MakeTray(root(), MovementType::Clamped);
  tray.view->SetInertia(false);
  Drag(400, 200);  // the first step of 20 pixels only turns the press into a drag
  Frame();
  EXPECT_NEAR(tray.content->Rect().anchoredPosition.x, -180, 1e-3);
  Drag(200, 550);  // past the left end
  Frame();
  EXPECT_NEAR(tray.content->Rect().anchoredPosition.x, 0, 1e-3);
}

TEST_F(WidgetTest, ElasticStretchesPastTheEndAndSpringsBack) {
  Tray tray = MakeTray(root(), MovementType::Elastic);
  Input::PushPointerDown(0, {200, 200});
  for (int i = 1; i <= 10; ++i) Input::PushPointerMove(0, {200 + 30.f * i, 200});
  Frame();
  float stretched = tray.content->Rect().anchoredPosition.x;
  EXPECT_GT(stretched, 0);
  EXPECT_LT(stretched, 300);  // resisted: less than the finger moved
  Input::PushPointerUp(0, {500, 200});
  Step(1.0f);
  EXPECT_NEAR(tray.content->Rect().anchoredPosition.x, 0, 0.5f);
}

TEST_F(WidgetTest, WheelScrollsAHorizontalView) {
  Tray tray = MakeTray(root(), MovementType::Clamped);
  tray.view->SetWheelSensitivity(40);
  Input::PushWheel({300, 200}, {0, -2});
  Frame();
  EXPECT_NEAR(tray.content->Rect().anchoredPosition.x, -80, 1e-3);
}

TEST_F(WidgetTest, APixelWheelMovesTheContentAsFarOnTheScreenSidewaysOrDown) {
  // The view drawn at half size: 20 screen pixels are 40 of the content's own units.
  Tray tray = MakeTray(root(), MovementType::Clamped);
  tray.view->Object().Rect().localScale = {0.5f, 0.5f};
  struct Case {
    const char* what;
    Vec2 pixels;
    float x;
  } cases[] = {
      {"sideways, on", {-20, 0}, -40},
      {"down, on", {0, -30}, -100},
      {"up, back", {0, 10}, -80},
      {"sideways wins over down", {-5, 50}, -90},
  };
  for (const Case& c : cases) {
    RectF view = tray.view->Object().Rect().WorldRect();
    Input::PushWheelPixels({view.x + view.w / 2, view.y + view.h / 2}, c.pixels);
    Frame();
    EXPECT_NEAR(tray.content->Rect().anchoredPosition.x, c.x, 1e-3) << c.what;
  }
}

class WithholdingView : public ScrollView {
 public:
  void OnBeginDrag(const PointerEvent& e) override {
    if (!withhold) ScrollView::OnBeginDrag(e);
  }
  void OnDrag(const PointerEvent& e) override {
    if (!withhold) ScrollView::OnDrag(e);
  }
  bool withhold = true;
};

TEST_F(WidgetTest, ASubclassCanWithholdDragging) {
  SceneObject& viewport = root().AddChild("viewport");
  viewport.Rect().Place({0, 0}, {100, 100}, {500, 200}, {0, 0});
  viewport.AddComponent<Image>();
  auto& view = viewport.AddComponent<WithholdingView>();
  SceneObject& content = viewport.AddChild("content");
  content.Rect().Place({0, 0.5f}, {0, 0}, {1000, 200}, {0, 0.5f});
  view.SetContent(&content.Rect());
  Drag(400, 200);
  Frame();
  EXPECT_FLOAT_EQ(content.Rect().anchoredPosition.x, 0);
}

TEST_F(WidgetTest, TextMeasuresLinesAndReadsColourTags) {
  SceneObject& o = root().AddChild("text");
  o.Rect().SetSize({200, 100});
  Text& text = o.AddComponent<Text>();
  text.SetFontSize(20);
  text.SetText("가나다\n라");
  EXPECT_FLOAT_EQ(text.PreferredWidth(), 60);
  EXPECT_FLOAT_EQ(text.PreferredHeight(), 2 * Fonts::Metrics().LineHeight(20));
  text.SetText("<color=#FF0000>가로</color> 세로");
  auto lines = text.Layout(20, 0);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].runs.size(), 2u);
  EXPECT_EQ(lines[0].runs[0].text, "가로");
  EXPECT_EQ(lines[0].runs[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(lines[0].runs[1].text, " 세로");
  text.SetText("<color=nonsense>가</color>");  // a broken tag is shown as written
  EXPECT_EQ(text.Layout(20, 0)[0].runs[0].text, "<color=nonsense>가");

  RecordingCanvas canvas;
  text.SetText("세로 열쇠");
  DrawScene(scene(), canvas);
  EXPECT_TRUE(canvas.Drew("세로 열쇠"));
}

TEST_F(WidgetTest, WrappedTextBreaksBetweenWords) {
  SceneObject& o = root().AddChild("text");
  o.Rect().SetSize({65, 100});
  Text& text = o.AddComponent<Text>();
  text.SetFontSize(20);
  text.SetText("가나 다라 마");
  auto lines = text.Layout(20, 65);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].runs[0].text, "가나");
  EXPECT_EQ(lines[1].runs[0].text, "다라");
}

TEST_F(WidgetTest, ScalerFitsTheReferenceCanvasToTheScreen) {
  struct Case {
    Vec2 screen;
    float match, scale;
  } cases[] = {{{540, 960}, 0, 0.75f}, {{1080, 1920}, 0, 1.5f}, {{1440, 1920}, 1, 1.5f}, {{1440, 1920}, 0, 2.0f}};
  for (auto& c : cases) {
    scene().SetScreenSize(c.screen);
    SceneObject& canvas = root().AddChild("canvas");
    auto& scaler = canvas.AddComponent<UiScaler>();
    scaler.SetMatch(c.match);
    scaler.Apply();
    EXPECT_NEAR(canvas.Rect().localScale.x, c.scale, 1e-4);
    EXPECT_NEAR(canvas.Rect().WorldSize().x, c.screen.x, 0.01f);
    EXPECT_NEAR(canvas.Rect().WorldPosition().y, c.screen.y / 2, 0.01f);
    canvas.Destroy();
  }
}

TEST_F(WidgetTest, PicturesKnowTheirOwnSize) {
  Resources::Register("pictures/test/box.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="24"></svg>)");
  Resources::Register("pictures/test/view.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32"></svg>)");
  EXPECT_EQ(Pictures::NativeSize("test/box"), (Vec2{48, 24}));
  EXPECT_EQ(Pictures::NativeSize("test/view"), (Vec2{64, 32}));
  EXPECT_FALSE(Pictures::NativeSize("test/none").has_value());
  SceneObject& o = root().AddChild("picture");
  Image& image = o.AddComponent<Image>();
  image.SetPicture("test/box");
  image.SetNativeSize();
  EXPECT_EQ(o.Rect().Size(), (Vec2{48, 24}));
}

}  // namespace
}  // namespace wb
