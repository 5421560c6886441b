#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "support/EngineFixture.h"
#include "ui/ExpansionMethod.h"
#include "ui/Utility.h"

namespace wb {
namespace {

using UtilityTest = test::EngineTest;

TEST_F(UtilityTest, ContainsInRectCountsTheEdgesAsInside) {
  SceneObject& o = root().AddChild("o");
  o.Rect().Place({0, 0}, {150, 250}, {100, 100}, {0.5f, 0.5f});  // covers (100..200, 200..300)
  struct Case {
    Vec2 point;
    bool inside;
    Vec2 local;
  } cases[] = {
      {{200, 300}, true, {100, 100}},  // the exact upper-right corner
      {{100, 200}, true, {0, 0}},      // the lower-left corner
      {{200.01f, 250}, false, {100.01f, 50}},
      {{150, 199.99f}, false, {50, -0.01f}},
  };
  for (auto& c : cases) {
    Vec2 local;
    EXPECT_EQ(Utility::IsContainsInRect(c.point, o.Rect(), local), c.inside) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(local.x, c.local.x, 1e-3);
    EXPECT_NEAR(local.y, c.local.y, 1e-3);
  }
}

TEST_F(UtilityTest, MousePositionCountsTouchesOnly) {
  EXPECT_EQ(Utility::MousePosition(0), (Vec2{0, 0}));
  Input::PushPointerDown(3, {10, 20});
  Frame();
  EXPECT_EQ(Utility::MousePosition(0), (Vec2{10, 20}));
  EXPECT_EQ(Utility::MousePosition(1), (Vec2{0, 0}));
}

TEST_F(UtilityTest, LetterWrapBreaksBeforeTheCharacterThatReachesTheWidth) {
  // Headless metrics: every Hangul syllable is exactly the font size wide.
  SceneObject& o = root().AddChild("clue");
  Text& text = o.AddComponent<Text>();
  text.SetFontSize(10);
  struct Case {
    float width;
    std::string in, out;
  } cases[] = {
      {30, "", ""},
      {100, "가나다", "가나다"},
      {30, "가나다라마", "가나\n다라\n마"},  // a line exactly as wide is broken one earlier
      {31, "가나다라", "가나다\n라"},
      {35, "가나\n다라마바", "가나\n다라마\n바"},  // measuring starts afresh after a line feed
      {5, "가나다", "가\n나\n다"},                 // wider than the area: each on its own line
  };
  for (auto& c : cases) {
    o.Rect().SetSize({c.width, 40});
    EXPECT_EQ(Utility::LetterWrapText(text, c.in), c.out) << c.in << " at " << c.width;
    EXPECT_EQ(text.Value(), "");
  }
}

TEST_F(UtilityTest, WordWrapBreaksBetweenWordsAndALongWordByLetters) {
  SceneObject& o = root().AddChild("clue");
  Text& text = o.AddComponent<Text>();
  text.SetFontSize(10);
  struct Case {
    float width;
    std::string in, out;
  } cases[] = {
      {100, "얼큰하게 끓인 국", "얼큰하게 끓인 국"},
      {55, "얼큰하게 끓인 국", "얼큰하게\n끓인 국"},           // never 얼 / 큰하게
      {45, "이몽룡이 춘향을 만나", "이몽룡이\n춘향을\n만나"},  // never 이몽 / 룡이
      {35, "가나다라마바사 아", "가나다\n라마바\n사 아"},      // wider than the area: by letters
      {50, "가나\n다라 마바사", "가나\n다라\n마바사"},         // a line feed starts afresh
      {30, "", ""},
  };
  for (auto& c : cases) {
    o.Rect().SetSize({c.width, 40});
    EXPECT_EQ(Utility::WordWrapText(text, c.in), c.out) << c.in << " at " << c.width;
    EXPECT_EQ(text.Value(), "");
  }
}

TEST_F(UtilityTest, LanguageCodes) {
  struct Case {
    const char* language;
    int code;
  } cases[] = {{"ko", 1}, {"ja", 2}, {"en", 0}, {"fr", 0}};
  for (auto& c : cases) {
    host.language = c.language;
    EXPECT_EQ(Utility::GetLanguage(), c.code) << c.language;
  }
}

TEST_F(UtilityTest, SafeKillTweenRewindsAndChoosesWhetherToComplete) {
  float v = 0;
  int completions = 0;
  Tween t = Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1, 1).OnComplete([&] { ++completions; });
  Step(0.5f);
  Utility::SafeKillTween(&t, true, false);
  EXPECT_FLOAT_EQ(v, 0);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.IsActive());
  Utility::SafeKillTween(nullptr, true, true);  // nothing to stop
}

TEST_F(UtilityTest, AlphaHelpersKeepTheColour) {
  SceneObject& o = root().AddChild("o");
  Image& image = o.AddComponent<Image>();
  image.SetColor(Color(0.1f, 0.2f, 0.3f, 1));
  ExpansionMethod::SetAlpha(image, 0.2f);
  EXPECT_EQ(image.GetColor(), Color(0.1f, 0.2f, 0.3f, 0.2f));
  EXPECT_EQ(ExpansionMethod::NewAlpha(Color(1, 0, 0, 1), 0.5f), Color(1, 0, 0, 0.5f));
}

TEST_F(UtilityTest, ShuffleOfShortListsDrawsNothingAndLongerListsArePermuted) {
  Random::Seed(7);
  std::vector<int> empty, one{5};
  ExpansionMethod::Shuffle(empty);
  ExpansionMethod::Shuffle(one);
  EXPECT_EQ(Random::Draws(), 0u);
  EXPECT_EQ(one, std::vector<int>{5});
  std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7};
  ExpansionMethod::Shuffle(many);
  EXPECT_EQ(Random::Draws(), 7u);
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace wb
