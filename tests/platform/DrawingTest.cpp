// Frames that change nothing draw nothing; frames that change a little redraw only what
// changed, and what they leave on the screen is what a whole redraw would show.
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "frontends/headless/HeadlessHost.h"
#include "platform/DisplayList.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/InputGroup.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

constexpr Color BACKGROUND{0.1f, 0.1f, 0.1f, 1};

// A tiny rasteriser: every command paints the pixels whose centres it covers, inside the clip.
// A translucent paint mixes into what lies below, so the order of commands shows.
class PixelCanvas : public Canvas {
 public:
  PixelCanvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<std::size_t>(w * h), 0) {}
  void FillRect(const RectF& r, Color c, float) override { Paint(r, c, 1); }
  void StrokeRect(const RectF& r, Color c, float, float) override { Paint(r, c, 2); }
  void DrawPicture(const std::string& name, const RectF& r, Color c, const PictureCrop&) override {
    Paint(r, c, 3 + static_cast<std::uint32_t>(name.size()));
  }
  void DrawText(std::string_view utf8, Vec2 topLeft, float size, FontWeight weight, Color c) override {
    float width = Fonts::Metrics().TextWidth(utf8, size, weight), height = Fonts::Metrics().LineHeight(size);
    Paint({topLeft.x, topLeft.y - height, width, height}, c, 7 + static_cast<std::uint32_t>(utf8.size()));
  }
  void PushClip(const RectF& r) override { clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r)); }
  void PopClip() override { clips_.pop_back(); }

  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
  int painted = 0;  // pixels written, to tell a small redraw from a whole one

 private:
  void Paint(RectF r, Color c, std::uint32_t kind) {
    if (!clips_.empty()) r = r.Intersect(clips_.back());
    auto value = static_cast<std::uint32_t>(c.r * 255) << 24 | static_cast<std::uint32_t>(c.g * 255) << 16 |
                 static_cast<std::uint32_t>(c.b * 255) << 8 | static_cast<std::uint32_t>(c.a * 255);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        if (!r.Contains({x + 0.5f, y + 0.5f}) || x + 0.5f == r.x + r.w || y + 0.5f == r.y + r.h) continue;
        auto& p = pixels_[static_cast<std::size_t>(y * w_ + x)];
        p = c.a >= 1 ? value * 3 + kind : p * 31 + value + kind;
        ++painted;
      }
  }
  int w_, h_;
  std::vector<std::uint32_t> pixels_;
  std::vector<RectF> clips_;
};

class DrawingTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene().SetScreenSize({72, 128});
  }
  SceneObject& Panel(SceneObject& parent, RectF r, Color c) {
    SceneObject& o = parent.AddChild("panel");
    o.Rect().Place({0, 0}, {r.x, r.y}, {r.w, r.h}, {0, 0});
    o.AddComponent<Image>().SetColor(c);
    return o;
  }
  Engine::Drawn Render(Canvas& canvas, bool whole = false) { return engine->Render(canvas, BACKGROUND, whole); }
  std::vector<std::uint32_t> WholeFrame() {
    PixelCanvas fresh(72, 128);
    DisplayList list;
    engine->Draw(list);
    fresh.FillRect({0, 0, 72, 128}, BACKGROUND, 0);
    list.Replay(fresh);
    return fresh.Pixels();
  }
};

TEST_F(DrawingTest, AFrameThatChangesNothingDrawsNothing) {
  Panel(root(), {10, 10, 30, 30}, Color::Hex(0x336699));
  RecordingCanvas canvas;
  Frame();
  EXPECT_TRUE(Render(canvas).whole);
  for (int i = 0; i < 5; ++i) {
    Frame();
    canvas.Clear();
    auto drawn = Render(canvas);
    EXPECT_FALSE(drawn.any);
    EXPECT_EQ(canvas.fills, 0);
    EXPECT_TRUE(canvas.pictures.empty() && canvas.texts.empty());
  }
}

TEST_F(DrawingTest, ChangesTooSmallToSeeDrawNothing) {
  auto& panel = Panel(root(), {10.2f, 10, 30, 30}, Color(0.5f, 0.5f, 0.5f));
  RecordingCanvas canvas;
  Frame();
  Render(canvas);
  panel.Rect().SetLocalPosition(panel.Rect().LocalPosition() + Vec2{0.1f, 0});  // still on the same pixel
  panel.GetComponent<Image>()->SetColor(Color(0.5f + 0.0005f, 0.5f, 0.5f));     // the same 8-bit colour
  Frame();
  EXPECT_FALSE(Render(canvas).any);
}

// Each way the screen can change draws, and only around what changed while it is small.
TEST_F(DrawingTest, EachKindOfChangeDraws) {
  struct Case {
    const char* what;
    std::function<void(SceneObject& panel, Text& label)> change;
    bool whole;
  };
  const Case cases[] = {
      {"a tween moves a panel",
       [this](SceneObject& panel, Text&) {
         Tweens::AnchoredPosition(panel.Rect(), {20, 10}, 1);
         Frame(0.5f);
       },
       false},
      {"a text changes", [](SceneObject&, Text& label) { label.SetText("바뀐 글"); }, false},
      {"a panel hides", [](SceneObject& panel, Text&) { panel.SetActive(false); }, false},
      {"the screen is resized",
       [this](SceneObject&, Text&) {
         scene().SetScreenSize({72, 120});
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    auto& panel = Panel(root(), {10, 10, 10, 10}, Color::Hex(0x993333));
    auto& labelObject = root().AddChild("label");
    labelObject.Rect().Place({0, 0}, {0, 100}, {72, 20}, {0, 0});
    auto& label = labelObject.AddComponent<Text>();
    label.SetText("글");
    label.SetFontSize(12);
    RecordingCanvas canvas;
    Frame();
    Render(canvas);
    c.change(panel, label);
    Frame();
    canvas.Clear();
    auto drawn = Render(canvas);
    EXPECT_TRUE(drawn.any);
    EXPECT_EQ(drawn.whole, c.whole);
    if (!c.whole) {
      EXPECT_LT(drawn.area.w * drawn.area.h, 72 * 128 / 2);
    }
    TearDown();
  }
}

TEST_F(DrawingTest, DraggingAScrollViewDraws) {
  auto& viewport = Panel(root(), {0, 0, 72, 40}, Color::Hex(0x222222));
  viewport.AddComponent<ClipRect>();
  auto& view = viewport.AddComponent<ScrollView>();
  auto& content = Panel(viewport, {0, 0, 200, 40}, Color::Hex(0x444444));
  Panel(content, {5, 5, 10, 10}, Color::Hex(0xeeeeee));
  view.SetContent(&content.Rect());
  RecordingCanvas canvas;
  Frame();
  Render(canvas);
  Input::PushPointerDown(0, {60, 20});
  for (int x = 55; x >= 20; x -= 5) Input::PushPointerMove(0, {static_cast<float>(x), 20});
  Frame();
  EXPECT_TRUE(Render(canvas).any);
  Input::PushPointerUp(0, {20, 20});
}

// A plain panel shows only its filled part, as a picture does, and shows a new fill at once:
// a level's track filled to a quarter looks like a panel a quarter of its size.
TEST_F(DrawingTest, APanelShowsOnlyItsFilledPart) {
  struct Case {
    const char* what;
    FillMethod method;
    RectF filledLooksLike;
  };
  const Case cases[] = {
      {"from the left", FillMethod::Horizontal, {10, 20, 10, 24}},
      {"from the bottom", FillMethod::Vertical, {10, 20, 40, 6}},
  };
  const Color colour = Color::Hex(0x336699);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Panel(root(), c.filledLooksLike, colour);
    Frame();
    const auto expected = WholeFrame();

    SetUp();
    auto& image = *Panel(root(), {10, 20, 40, 24}, colour).GetComponent<Image>();
    image.SetFillMethod(c.method);
    PixelCanvas kept(72, 128);
    Frame();
    Render(kept);
    image.SetFillAmount(0.25f);
    Frame();
    Render(kept);
    EXPECT_EQ(WholeFrame(), expected);
    EXPECT_EQ(kept.Pixels(), expected);
  }
}

// Whatever happens over many frames, a canvas that is only ever redrawn where the frame changed
// shows exactly what a whole redraw shows.
TEST_F(DrawingTest, PartialRedrawsLeaveWhatAWholeRedrawShows) {
  std::vector<SceneObject*> panels;
  for (int i = 0; i < 6; ++i)
    panels.push_back(
        &Panel(root(), {5.f + 9 * i, 5.f + 17 * i, 20, 15}, Color(0.2f * i, 0.5f, 0.9f, i % 2 ? 0.6f : 1)));
  auto& clipped = Panel(root(), {30, 60, 30, 30}, Color::Hex(0x0000ff));
  clipped.AddComponent<ClipRect>();
  auto& inner = Panel(clipped, {-5, -5, 20, 20}, Color::Hex(0x00ff00));
  auto& labelObject = root().AddChild("label");
  labelObject.Rect().Place({0, 0}, {4, 110}, {60, 14}, {0, 0});
  auto& label = labelObject.AddComponent<Text>();
  label.SetFontSize(10);
  label.SetText("가나다");

  PixelCanvas kept(72, 128);
  std::uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  int partial = 0;
  for (int frame = 0; frame < 300; ++frame) {
    SceneObject& p = *panels[static_cast<std::size_t>(next(6))];
    switch (next(8)) {
      case 0: p.Rect().SetLocalPosition(p.Rect().LocalPosition() + Vec2{next(7) - 3.f, next(7) - 3.f}); break;
      case 1: p.GetComponent<Image>()->SetColor(Color(next(10) / 10.f, 0.3f, 0.6f, next(2) ? 1 : 0.5f)); break;
      case 2: p.SetActive(!p.ActiveSelf()); break;
      case 3: label.SetText(next(2) ? "가나다" : "라마"); break;
      case 4: inner.Rect().SetLocalPosition({next(30) - 10.f, next(30) - 10.f}); break;
      case 5: clipped.Rect().SetSize({10.f + next(30), 10.f + next(30)}); break;
      case 6: p.SetSiblingIndex(next(6)); break;
      default: break;  // a frame where nothing changes
    }
    Frame();
    kept.painted = 0;
    auto drawn = Render(kept);
    if (drawn.any && !drawn.whole) ++partial;
    ASSERT_EQ(kept.Pixels(), WholeFrame()) << "frame " << frame;
  }
  EXPECT_GT(partial, 50);  // the property was tried on small redraws, not only whole ones
}

TEST(DisplayListTest, TheChangedAreaHoldsTheOldAndTheNewPlace) {
  DisplayList before, after;
  before.FillRect({0, 0, 100, 100}, Color::White(), 0);
  before.FillRect({10, 10, 5, 5}, Color::Black(), 0);
  after.FillRect({0, 0, 100, 100}, Color::White(), 0);
  after.FillRect({30, 40, 5, 5}, Color::Black(), 0);
  auto area = DisplayList::ChangedArea(before, after);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->x, 10);
  EXPECT_EQ(area->y, 10);
  EXPECT_EQ(area->w, 25);
  EXPECT_EQ(area->h, 35);

  after.FillRect({50, 50, 2, 2}, Color::Black(), 0);  // one more command at the end
  area = DisplayList::ChangedArea(before, after);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->x + area->w, 52);
  EXPECT_FALSE(DisplayList::ChangedArea(after, after));
}

}  // namespace
}  // namespace wb
