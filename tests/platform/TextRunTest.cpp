// Colour runs of a text line placed end to end as the front end really draws them: a front
// end that rounds the font size must not make one run overlap the space before the next.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

// Every character is `size` wide; text is drawn at whole pixel sizes.
class RoundingMetrics : public FontMetrics {
 public:
  float TextWidth(std::string_view utf8, float size, FontWeight) override {
    return static_cast<float>(std::u32string(utf8.begin(), utf8.end()).size()) * size;
  }
  float DrawnTextSize(float size) override { return std::round(size); }
};

struct Drawn {
  std::string text;
  float x;
};
class RunCanvas : public Canvas {
 public:
  void FillRect(const RectF&, Color, float) override {}
  void StrokeRect(const RectF&, Color, float, float) override {}
  void DrawPicture(const std::string&, const RectF&, Color, const PictureCrop&) override {}
  void DrawText(std::string_view t, Vec2 p, float, FontWeight, Color) override {
    runs.push_back({std::string(t), p.x});
  }
  void PushClip(const RectF&) override {}
  void PopClip() override {}
  std::vector<Drawn> runs;
};

class TextRunTest : public test::EngineTest {
 protected:
  void TearDown() override {
    Fonts::Install(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(TextRunTest, EachRunStartsWhereTheOneBeforeEndsAtTheDrawnSize) {
  RoundingMetrics metrics;
  Fonts::Install(&metrics);
  SceneObject& o = root().AddChild("Label");
  o.Rect().Place({0, 0}, {0, 0}, {1000, 100}, {0, 0});
  o.Rect().localScale = {0.75f, 0.75f};  // 30 units drawn at 22.5 pixels, which rounds to 23
  Text& text = o.AddComponent<Text>();
  text.SetFontSize(30);
  text.SetAlign(TextAlign::MiddleLeft);
  text.SetText("ab <color=#FF0000>cd</color>ef");
  RunCanvas canvas;
  text.Draw(canvas, 1);
  ASSERT_EQ(canvas.runs.size(), 3u);
  EXPECT_EQ(canvas.runs[0].text, "ab ");
  EXPECT_FLOAT_EQ(canvas.runs[1].x - canvas.runs[0].x, 3 * 23.f);
  EXPECT_FLOAT_EQ(canvas.runs[2].x - canvas.runs[1].x, 2 * 23.f);
}

// A font whose characters grow wider once the rest of it arrives (the browser's fallback
// font first, the game's own after).
class ArrivingMetrics : public FontMetrics {
 public:
  float TextWidth(std::string_view utf8, float size, FontWeight) override {
    return static_cast<float>(std::u32string(utf8.begin(), utf8.end()).size()) * size * share;
  }
  float share = 0.5f;
};

TEST_F(TextRunTest, TextsAreLaidOutAgainWhenTheFontChangesAndOnlyThen) {
  ArrivingMetrics metrics;
  Fonts::Install(&metrics);
  SceneObject& o = root().AddChild("Label");
  o.Rect().Place({0, 0}, {0, 0}, {100, 200}, {0, 0});
  Text& text = o.AddComponent<Text>();
  text.SetFontSize(20);
  text.SetWrap(true);
  text.SetText("abcd efgh");  // 90 pixels wide at first: one line in 100; 180 after: two
  auto lines = [&] {
    RunCanvas canvas;
    text.Draw(canvas, 1);
    return canvas.runs.size();
  };
  EXPECT_EQ(lines(), 1u);
  metrics.share = 1;
  EXPECT_EQ(lines(), 1u) << "a layout is kept while nothing says the font changed";
  Fonts::Changed();
  EXPECT_EQ(lines(), 2u);
}

}  // namespace
}  // namespace wb
