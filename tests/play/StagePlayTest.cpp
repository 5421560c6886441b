// Stages played to the end on the headless front end: the robot player follows the tutorial
// of the first stage and clears stages in both modes for the coins their stars are worth; a
// stage left in the middle comes back with its time, its blocks, its vanished cells and its
// bought hints.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "platform/Random.h"
#include "play/StagePlayFixture.h"

namespace wb {
namespace {

class StagePlayTest : public test::StagePlayFixture {
 protected:
  void SetUp() override {
    test::StagePlayFixture::SetUp();
    Random::Seed(6061);
  }
  /// Lets the robot play the stage on screen, pressing the screen's buttons too (the
  /// tutorial's); `eachFrame` watches. True when it finished in the time a stage may take.
  bool RunRobotOnScreen(const std::function<void()>& eachFrame = {}) {
    bool finished = false;
    RobotPlayer& robot = playScreen->Object().AddChild("Robot").AddComponent<RobotPlayer>();
    robot.SetController(pieces);
    robot.SetPlayScreen(&playScreen->Object());
    robot.SetOnFinished([&finished] { finished = true; });
    for (int frame = 0; frame < 30 * 60 * 5 && !finished; ++frame) {
      Frame();
      if (eachFrame) eachFrame();
    }
    robot.Object().Destroy();
    Frame();
    return finished;
  }
  struct Clear {
    int stage = -1, stars = -1, coins = -1;
    float elapsed = 0;
  };
  void HearClear() {
    Clear* heard = &clear;
    game->OnStageCleared.Add([heard](int stage, int stars, int coins, float elapsed) {
      *heard = {stage, stars, coins, elapsed};
    });
  }
  Clear clear;
};

TEST_F(StagePlayTest, TheRobotPlaysTheFirstStageThroughEveryTutorialPage) {
  Launch();
  StartStage(0, GameMode::NonCheck, nullptr);
  ASSERT_EQ(game->Mode(), GameMode::Check);
  HearClear();
  std::vector<int> pages{Tutorial()->CurPage()};
  ASSERT_TRUE(RunRobotOnScreen([&] {
    if (Tutorial()->CurPage() != pages.back()) pages.push_back(Tutorial()->CurPage());
  }));
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(Tutorial()->Object().ActiveSelf());
  ASSERT_EQ(game->State(), GameState::Win);
  EXPECT_EQ(clear.stage, 0);
  EXPECT_EQ(clear.stars, 3);
  EXPECT_EQ(clear.coins, 15);
  EXPECT_EQ(Coins(), 15);  // the hints it used on the way cost nothing
  EXPECT_EQ(stageController->GetProgressData(0), ProgressData(true, true, 3));
  EXPECT_GE(stageController->LastUnlockStage(), 1);
  EXPECT_TRUE(Popups()->IsShowing(PopupId::Clear));
}

TEST_F(StagePlayTest, TheRobotClearsAStageInEachModeForTheCoinsOfItsStars) {
  struct Case {
    GameMode mode;
    float startedAt;
    int stars, coins;
  } cases[] = {{GameMode::Check, 0, 3, 15},
               {GameMode::NonCheck, 0, 3, 20},
               {GameMode::Check, 310, 1, 5},
               {GameMode::NonCheck, 310, 1, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.mode == GameMode::Check ? "check" : "non-check") << ", from " << c.startedAt
                                    << " s");
    TearDown();
    SetUp();
    Launch();
    Game()->SetCoin(7);
    auto snapshot = std::make_shared<SaveData>();  // resumed at that time, the board not begun
    snapshot->gameMode = c.mode;
    snapshot->elapsedTime = c.startedAt;
    StartStage(5, c.mode == GameMode::Check ? GameMode::NonCheck : GameMode::Check, snapshot);
    ASSERT_EQ(game->Mode(), c.mode);
    HearClear();
    ASSERT_TRUE(RunRobotOnScreen());
    ASSERT_EQ(game->State(), GameState::Win);
    EXPECT_EQ(clear.stage, 5);
    EXPECT_EQ(clear.stars, c.stars);
    EXPECT_EQ(clear.coins, c.coins);
    EXPECT_GT(clear.elapsed, c.startedAt);
    EXPECT_EQ(Coins(), 7 + c.coins);
    EXPECT_EQ(stageController->GetProgressData(5), ProgressData(true, c.mode == GameMode::Check, c.stars));
    EXPECT_EQ(stageController->LastUnlockStage(), 6);
    Relaunch();  // as written to stage.dat
    EXPECT_EQ(stageController->GetProgressData(5), ProgressData(true, c.mode == GameMode::Check, c.stars));
    EXPECT_EQ(Coins(), 7 + c.coins);
  }
}

TEST_F(StagePlayTest, AStageLeftInTheMiddleResumesWithItsTimeBlocksVanishedCellsAndHints) {
  Launch({test::SmallStage(), test::SmallStage()});
  Game()->SetCoin(100);
  auto snapshot = CalmBoard(GameMode::Check);
  snapshot->elapsedTime = 170;
  StartStage(1, GameMode::Check, snapshot);
  PlaceFromTray(0);
  Tap(On("BoomHint"));
  TapCell(2, 1);  // the across word, complete: its clue is free
  TapCell(2, 1);  // the down word lacks its block: buy its clue
  Tap(On("Clue/MeaningHint"));
  ASSERT_EQ(Coins(), 60);
  ASSERT_EQ(Cell(2, 3)->ChangedState, LetterBoardCS::Hint);
  Step(12);  // past 180 s: the third star goes out
  ASSERT_EQ(TimeBar()->GetStarCount(), 2);
  Tap(On("Back"));
  const float leftAt = TimeBar()->ElapsedTime;  // no time runs under the popup
  const std::vector<LetterBoardCS> cells = board->GetBoardStates();
  ASSERT_EQ(std::count(cells.begin(), cells.end(), LetterBoardCS::Hide), 5);
  Answer("PlayBackPopup", "List");

  Relaunch({test::SmallStage(), test::SmallStage()});
  StartStage(1, GameMode::Check, nullptr);
  // The fade to the list still runs a quarter of a second of play; the resumed start a frame.
  EXPECT_NEAR(TimeBar()->ElapsedTime, leftAt, 0.3f);
  EXPECT_FALSE(On("TimeBar/Star2").ActiveSelf());
  EXPECT_TRUE(On("TimeBar/Star1").ActiveSelf());
  EXPECT_EQ(TimeBar()->OffCheckCount(), 2);
  EXPECT_EQ(board->GetBoardStates(), cells);
  Step(1.1f);  // the vanished cells fade out again
  for (int y = 0; y < BoardGenerator::MAP_HEIGHT; ++y)
    for (int x = 0; x < BoardGenerator::MAP_WIDTH; ++x) {
      LetterBoard* cell = Cell(x, y);
      if (cell->ChangedState == LetterBoardCS::Hide) {
        EXPECT_FALSE(cell->Object().ActiveSelf()) << x << "," << y;
      }
      if (cell->ChangedState == LetterBoardCS::Hint) {
        EXPECT_EQ(cell->Sprite(), "Board/cell_hint") << x << "," << y;
      }
    }
  ASSERT_EQ(pieces->FitPuzzlePieces().size(), 1u);
  EXPECT_TRUE(Block(0)->IsRightFit());
  EXPECT_EQ(Cell(3, 1)->Letter(), "다");
  EXPECT_EQ(TrayOrder(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Coins(), 60);

  // The bought clue is still free, and the stage ends with the stars its time is worth.
  TapCell(2, 3);
  EXPECT_EQ(Hints()->Hint(), "바나사아의 뜻");
  EXPECT_EQ(Coins(), 60);
  PlaceAll();
  ASSERT_EQ(game->State(), GameState::Win);
  EXPECT_EQ(Coins(), 70);
  EXPECT_EQ(stageController->GetProgressData(1), ProgressData(true, true, 2));
}

}  // namespace
}  // namespace wb
