// The time bar of the play screen: how much of the 420 seconds is left, the three stars that
// go out at 180, 300 and 420 seconds, and the time that runs only while the stage is played.
#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "play/StagePlayFixture.h"

namespace wb {
namespace {

class TimeProgressBarTest : public test::StagePlayFixture {
 protected:
  void StartAt(float elapsed, int stage = 1) {
    auto snapshot = CalmBoard(GameMode::Check);
    snapshot->elapsedTime = elapsed;
    StartStage(stage, GameMode::Check, snapshot);
  }
  SceneObject& Star(int i) { return On("TimeBar/Star" + std::to_string(i)); }
  float Fill() { return On("TimeBar/Fill").GetComponent<Image>()->FillAmount(); }
};

TEST_F(TimeProgressBarTest, TheStartShowsWhatIsLeftOfTheTimeAndOfTheStars) {
  struct Case {
    float elapsed;
    std::array<bool, 3> shown;  // stars 0, 1, 2
    int offChecks, stars;
  } cases[] = {
      {0, {true, true, true}, 3, 3},      {179.9f, {true, true, true}, 3, 3}, {180, {true, true, false}, 2, 2},
      {200, {true, true, false}, 2, 2},   {300, {true, false, false}, 1, 1},  {420, {false, false, false}, 0, 0},
      {450, {false, false, false}, 0, 0},
  };
  Launch({test::OneBlockStage(), test::OneBlockStage()});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.elapsed << " s");
    StartAt(c.elapsed);  // the start runs one frame of play
    const float now = TimeBar()->ElapsedTime;
    EXPECT_NEAR(now, c.elapsed + 1.f / 30, 1e-3f);
    EXPECT_NEAR(Fill(), std::clamp(1 - now / TimeProgressBar::TOTAL_TIME, 0.f, 1.f), 1e-5f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Star(i).ActiveSelf(), c.shown[i]) << "star " << i;
      if (c.shown[i]) {
        EXPECT_EQ(Star(i).Rect().localScale.x, 1.f) << "star " << i;
      }
    }
    EXPECT_EQ(TimeBar()->OffCheckCount(), c.offChecks);
    EXPECT_EQ(TimeBar()->GetStarCount(), c.stars);
  }
}

TEST_F(TimeProgressBarTest, AStarGoesOutOnceWhenItsTimeComes) {
  Launch({test::OneBlockStage(), test::OneBlockStage()});
  StartAt(179.5f);
  int frame = 0;
  while (TimeBar()->ElapsedTime < 180 && frame++ < 60) Frame();
  ASSERT_GE(TimeBar()->ElapsedTime, 180.f);
  EXPECT_EQ(TimeBar()->OffCheckCount(), 2);
  EXPECT_EQ(TimeBar()->GetStarCount(), 2);
  // Up to 1.2 within a tenth of a second, then down to nothing by 0.3 s.
  float largest = 0;
  for (int i = 0; i < 9; ++i) {
    Frame();
    largest = std::max(largest, Star(2).Rect().localScale.x);
  }
  EXPECT_NEAR(largest, 1.2f, 0.05f);
  Frame();
  EXPECT_EQ(Star(2).Rect().localScale.x, 0.f);
  EXPECT_EQ(Star(1).Rect().localScale.x, 1.f);
  EXPECT_EQ(Star(0).Rect().localScale.x, 1.f);
  // Later frames past the threshold do not start it again.
  Step(1);
  EXPECT_EQ(Star(2).Rect().localScale.x, 0.f);
  EXPECT_EQ(TimeBar()->OffCheckCount(), 2);

  // The next play starts with every star back at full size.
  StartAt(0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Star(i).ActiveSelf());
    EXPECT_EQ(Star(i).Rect().localScale.x, 1.f);
  }
  EXPECT_EQ(TimeBar()->OffCheckCount(), 3);
}

TEST_F(TimeProgressBarTest, TimeRunsOnlyWhileTheStageIsPlayed) {
  Launch({test::OneBlockStage(), test::OneBlockStage()});
  StartAt(10);
  float before = TimeBar()->ElapsedTime;
  Step(1);
  EXPECT_NEAR(TimeBar()->ElapsedTime, before + 1, 1e-3f);

  Tap(On("Settings"));
  ASSERT_EQ(game->State(), GameState::Pause);
  before = TimeBar()->ElapsedTime;
  Step(3);
  EXPECT_EQ(TimeBar()->ElapsedTime, before);
  Answer("SettingPopup", "Close");
  EXPECT_GT(TimeBar()->ElapsedTime, before);

  PlaceFromTray(0);
  ASSERT_EQ(game->State(), GameState::Win);
  before = TimeBar()->ElapsedTime;
  Step(3);
  EXPECT_EQ(TimeBar()->ElapsedTime, before);
}

}  // namespace
}  // namespace wb
