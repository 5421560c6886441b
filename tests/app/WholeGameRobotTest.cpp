// The robot's way through the whole game on the built-in stages, with real pointer events:
// from the title through the menus, the list's page and the stage start popup to the clear
// and back to the list, for the first stage and for a stage on the third page, in both modes,
// from a fresh data folder and from one with progress.
#include <optional>

#include <gtest/gtest.h>

#include "app/WholeGameRobot.h"
#include "play/StagePlayFixture.h"
#include "shell/screens/ListButtonController.h"

namespace wb {
namespace {

class WholeGameRobotTest : public test::StagePlayFixture {
 protected:
  /// Progress as a player who has cleared every stage before `next` leaves it, read back
  /// from the files by a fresh start of the game.
  void ProgressTo(int next) {
    for (int stage = 0; stage < next; ++stage) stageController->SetProgressData(stage, ProgressData(true, true, 3));
    Relaunch();
    ASSERT_EQ(stageController->LastUnlockStage(), next);
  }
  std::optional<WholeGameRobot::Outcome> RunFromTitle(std::optional<GameMode> mode) {
    std::optional<WholeGameRobot::Outcome> outcome;
    WholeGameRobot& robot = scene().Root().AddChild("WholeGameRobot").AddComponent<WholeGameRobot>();
    robot.SetMode(mode);
    robot.SetOnFinished([&outcome](const WholeGameRobot::Outcome& o) { outcome = o; });
    for (int frame = 0; frame < 30 * 60 * 10 && !outcome; ++frame) Frame();
    return outcome;
  }
};

TEST_F(WholeGameRobotTest, FromAFreshDataFolderTheRobotPlaysTheFirstStage) {
  Launch();
  Game()->SetCoin(0);
  auto outcome = RunFromTitle(std::nullopt);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->error, "");
  EXPECT_EQ(outcome->stage, 0);
  EXPECT_EQ(Screens()->ActiveScreen()->ID(), ScreenId::List);
  EXPECT_TRUE(stageController->GetProgressData(0).completed);
  EXPECT_EQ(stageController->LastUnlockStage(), 1);
  EXPECT_GT(Coins(), 0);
  EXPECT_EQ(Popups()->GetOpenPopupCount(), 0);
}

TEST_F(WholeGameRobotTest, WithProgressTheRobotPlaysTheNextStageInTheModeItChooses) {
  struct Case {
    const char* what;
    int next;
    GameMode mode;
    std::optional<GameMode> leftUnfinishedIn;  // a snapshot of the stage, in this mode
  } cases[] = {
      {"the second stage, easy mode", 1, GameMode::Check, std::nullopt},
      {"the second stage, without it", 1, GameMode::NonCheck, std::nullopt},
      {"the third page, easy mode", 33, GameMode::Check, std::nullopt},
      {"the third page, without it", 33, GameMode::NonCheck, std::nullopt},
      {"the third page, left unfinished in the other mode", 33, GameMode::NonCheck, GameMode::Check},
      {"the third page, left unfinished in the same mode", 33, GameMode::Check, GameMode::Check},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Launch();
    GameController::SetChosenMode(c.mode == GameMode::Check ? GameMode::NonCheck : GameMode::Check);
    if (c.leftUnfinishedIn) Saves()->SetSaveData(c.next, CalmBoard(*c.leftUnfinishedIn));
    ProgressTo(c.next);
    Game()->SetCoin(0);
    auto outcome = RunFromTitle(c.mode);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->error, "");
    EXPECT_EQ(outcome->stage, c.next);
    EXPECT_EQ(GameController::ChosenMode(), c.mode);
    EXPECT_EQ(stageController->GetProgressData(c.next), ProgressData(true, c.mode == GameMode::Check, 3));
    EXPECT_EQ(stageController->LastUnlockStage(), c.next + 1);
    EXPECT_EQ(Coins(), GameController::ClearReward(3, c.mode, false));
    EXPECT_EQ(Screens()->ActiveScreen()->ID(), ScreenId::List);
    EXPECT_EQ(scene().FindAnyComponent<ListButtonController>()->CurPage(), c.next / 16);
    EXPECT_EQ(SavedSnapshot(c.next), nullptr);
  }
}

}  // namespace
}  // namespace wb
