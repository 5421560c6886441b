// Whole stages played on the headless front end by the robot player, through the same
// pointer events a finger sends.
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "support/PlayFixture.h"

namespace wb {
namespace {

class RobotPlayTest : public test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Random::Seed(20240611);
  }
  std::vector<Index> PlacesOf(const std::vector<PuzzlePiece*>& blocks) const {
    std::vector<Index> at;
    for (PuzzlePiece* b : blocks)
      for (const Index& i : b->GetPuzzleFitData()->boardIndices) at.push_back(i);
    return at;
  }
};

TEST_F(RobotPlayTest, TheRobotClearsShippedStagesInBothModes) {
  struct Case {
    int stage;
    GameMode mode;
  } cases[] = {{1, GameMode::Check},     {1, GameMode::NonCheck}, {37, GameMode::Check},
               {37, GameMode::NonCheck}, {159, GameMode::Check},  {159, GameMode::NonCheck}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << (c.mode == GameMode::Check ? ", check" : ", non-check"));
    TearDown();
    SetUp();
    Launch();
    ASSERT_GT(stageController->StageCount(), 159);
    std::vector<int> cleared;
    game->OnStageCleared.Add([&](int stage, auto...) { cleared.push_back(stage); });
    StartStage(c.stage, c.mode, nullptr);  // a fresh start, cells hidden at random
    const size_t blocks = pieces->NotFitPuzzlePieces().size();
    ASSERT_GT(blocks, 0u);
    ASSERT_TRUE(RunRobot());
    EXPECT_EQ(game->State(), GameState::Win);
    EXPECT_EQ(cleared, std::vector<int>{c.stage});
    EXPECT_EQ(pieces->FitPuzzlePieces().size(), blocks);
    for (PuzzlePiece* b : pieces->FitPuzzlePieces()) EXPECT_TRUE(b->IsRightFit());
    ProgressData progress = stageController->GetProgressData(c.stage);
    EXPECT_TRUE(progress.completed);
    EXPECT_EQ(progress.checkMode, c.mode == GameMode::Check);
    std::shared_ptr<SaveData> snapshot;
    EXPECT_FALSE(Saves()->GetSaveData(c.stage, snapshot));  // a cleared stage keeps no snapshot
  }
}

TEST_F(RobotPlayTest, NonCheckModeStaysUnsolvedUntilAMisplacedBlockIsMovedRight) {
  Launch({test::SmallStage(), test::SmallStage()});
  StartStage(1, GameMode::NonCheck);
  PlaceFromTray(0, {5, 1});  // accepted on the free cells right of its place
  PlaceFromTray(1);
  PlaceFromTray(2);
  ASSERT_TRUE(pieces->NotFitPuzzlePieces().empty());
  EXPECT_EQ(game->State(), GameState::Play);
  Step(2);
  EXPECT_EQ(game->State(), GameState::Play);
  // Partly over its own old cell does not count as right either.
  MoveBoardBlock(0, {4, 1});
  EXPECT_EQ(Block(0)->GetPuzzleFitData()->boardIndices, (std::vector<Index>{{4, 1}, {5, 1}}));
  EXPECT_EQ(game->State(), GameState::Play);
  // The robot moves it to its own place, and that solves the stage.
  ASSERT_TRUE(RunRobot());
  EXPECT_TRUE(Block(0)->IsRightFit());
  EXPECT_EQ(game->State(), GameState::Win);
}

TEST_F(RobotPlayTest, APartlyPlayedStageResumesWhereItWasLeft) {
  for (GameMode mode : {GameMode::Check, GameMode::NonCheck}) {
    SCOPED_TRACE(mode == GameMode::Check ? "check" : "non-check");
    TearDown();
    SetUp();
    const int stage = 12;
    Launch();
    StartStage(stage, mode, nullptr);
    const size_t blocks = pieces->NotFitPuzzlePieces().size();
    ASSERT_GT(blocks, 2u);
    ASSERT_TRUE(RunRobot(2));
    ASSERT_EQ(pieces->FitPuzzlePieces().size(), 2u);
    const std::vector<Index> placed = PlacesOf(pieces->FitPuzzlePieces());
    const std::vector<LetterBoardCS> cells = board->GetBoardStates();

    Relaunch();
    StartStage(stage, GameMode::Check, nullptr);  // the snapshot's mode wins over the chosen one
    EXPECT_EQ(game->Mode(), mode);
    ASSERT_EQ(pieces->FitPuzzlePieces().size(), 2u);
    EXPECT_EQ(PlacesOf(pieces->FitPuzzlePieces()), placed);
    for (PuzzlePiece* b : pieces->FitPuzzlePieces()) {
      EXPECT_TRUE(b->IsRightFit());
      const Index first = b->GetPuzzleFitData()->boardIndices.front();
      EXPECT_EQ(Cell(first.x, first.y)->FittedPuzzlePiece(), b);
      EXPECT_EQ(Cell(first.x, first.y)->Letter(), b->GetLetterBoards().front()->Cell->letter);
    }
    EXPECT_EQ(pieces->NotFitPuzzlePieces().size(), blocks - 2);
    EXPECT_EQ(board->GetBoardStates(), cells);  // the same cells hidden as before

    ASSERT_TRUE(RunRobot());
    EXPECT_EQ(game->State(), GameState::Win);
    EXPECT_EQ(pieces->FitPuzzlePieces().size(), blocks);
  }
}

}  // namespace
}  // namespace wb
