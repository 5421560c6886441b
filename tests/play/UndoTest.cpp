// "되돌리기" on the play screen, through the pointer events a finger sends.
#include <gtest/gtest.h>

#include "play/StagePlayFixture.h"

namespace wb {
namespace {

using test::SmallStage;

const std::vector<Index> TRAY(2, PuzzleFitData::NOT_ON_BOARD);

class UndoTest : public test::StagePlayFixture {
 protected:
  Button* UndoButton() const { return ButtonOf("Undo"); }
  void TapUndo() {
    Tap(On("Undo"));
    Settle();
  }
  std::vector<Index> PlaceOf(int block) const { return Block(block)->GetPuzzleFitData()->boardIndices; }
  std::string LetterAt(int x, int y) const { return board->GetLetterBoard(x, y)->Letter(); }
};

TEST_F(UndoTest, MovesAreTakenBackOneByOneEvenAfterTheGameIsReopened) {
  Launch({SmallStage(), SmallStage()});
  StartStage(1, GameMode::NonCheck, CalmBoard(GameMode::NonCheck));
  EXPECT_TRUE(On("Undo").ActiveInHierarchy());
  EXPECT_FALSE(UndoButton()->Interactable());  // nothing to take back yet

  PlaceFromTray(0, {5, 5});   // 다 라 onto block 2's cells: a wrong place the non-check mode keeps
  PlaceFromTray(1);           // 사 아 at its own place
  MoveBoardBlock(1, {1, 1});  // carried over a given letter: back to the tray
  ASSERT_EQ(PlaceOf(1), TRAY);
  EXPECT_TRUE(UndoButton()->Interactable());

  TapUndo();  // the lift
  EXPECT_EQ(PlaceOf(1), (std::vector<Index>{{2, 2}, {2, 3}}));
  EXPECT_EQ(LetterAt(2, 3), "아");
  EXPECT_FALSE(Block(1)->Object().ActiveSelf());  // the board's cells show it, as after a drop
  EXPECT_EQ(pieces->FitPuzzlePieces().size(), 2u);
  TapUndo();  // the placement
  EXPECT_EQ(PlaceOf(1), TRAY);
  EXPECT_EQ(LetterAt(2, 3), "");
  EXPECT_EQ(TrayOrder(), (std::vector<int>{1, 2}));
  EXPECT_EQ(PlaceOf(0), (std::vector<Index>{{5, 5}, {6, 5}}));

  Relaunch({SmallStage(), SmallStage()});
  StartStage(1, GameMode::NonCheck, nullptr);  // continues the saved play
  ASSERT_EQ(PlaceOf(0), (std::vector<Index>{{5, 5}, {6, 5}}));
  EXPECT_TRUE(UndoButton()->Interactable());
  TapUndo();  // the first placement, made before the quit
  EXPECT_EQ(PlaceOf(0), TRAY);
  EXPECT_EQ(LetterAt(5, 5), "");
  EXPECT_EQ(TrayOrder(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(UndoButton()->Interactable());  // the stage's start

  TapUndo();  // nothing left: nothing changes
  EXPECT_EQ(TrayOrder(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(game->State(), GameState::Play);
}

TEST_F(UndoTest, InTheCheckModeAPlacedBlockGoesBackToItsTraySlot) {
  Launch({SmallStage(), SmallStage()});
  StartStage(1, GameMode::Check, CalmBoard(GameMode::Check));
  PlaceFromTray(1);
  PlaceFromTray(2);
  const bool shownOnTheBoard = Block(2)->Object().ActiveSelf();
  TapUndo();
  EXPECT_EQ(PlaceOf(2), TRAY);
  EXPECT_EQ(TrayOrder(), (std::vector<int>{0, 2}));
  // Seen in the tray again, where the board's cells no longer show its letters.
  EXPECT_TRUE(Block(2)->Object().ActiveInHierarchy());
  EXPECT_FALSE(shownOnTheBoard) << "a placed block is drawn by the board's cells";
  EXPECT_EQ(PlaceOf(1), (std::vector<Index>{{2, 2}, {2, 3}}));
  // The block taken back can be placed again.
  PlaceFromTray(2);
  EXPECT_EQ(PlaceOf(2), (std::vector<Index>{{5, 5}, {6, 5}}));
}

TEST_F(UndoTest, AClearedStageStaysClearedAndTheTutorialHasNoUndo) {
  Launch({SmallStage(), test::OneBlockStage()});
  StartStage(1, GameMode::Check, CalmBoard(GameMode::Check));
  PlaceFromTray(0);
  ASSERT_EQ(game->State(), GameState::Win);
  EXPECT_FALSE(UndoButton()->Interactable());
  Tap(On("Undo"));
  EXPECT_EQ(PlaceOf(0), (std::vector<Index>{{3, 1}, {4, 1}}));
  EXPECT_EQ(game->State(), GameState::Win);

  StartStage(0, GameMode::Check, nullptr);
  EXPECT_FALSE(On("Undo").ActiveSelf());
}

TEST_F(UndoTest, AMoveTakenBackWhileABlockIsHeldWaitsForTheRelease) {
  Launch({SmallStage(), SmallStage()});
  StartStage(1, GameMode::Check, CalmBoard(GameMode::Check));
  PlaceFromTray(1);
  PuzzlePiece* held = Block(0);
  PressTrayBlock(*held);
  Lift();
  // A second finger taps the button while the first holds a block.
  const Vec2 button = Middle(On("Undo"));
  Press(button, FINGER + 1);
  Release(FINGER + 1);
  Frame();
  EXPECT_EQ(PlaceOf(1), (std::vector<Index>{{2, 2}, {2, 3}}));
  Release();
  Settle();
  EXPECT_EQ(PlaceOf(0), TRAY);
}

}  // namespace
}  // namespace wb
