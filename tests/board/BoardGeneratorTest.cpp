#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Routine.h"
#include "support/PlayFixture.h"

namespace wb {
namespace {

using test::StageWord;

// An across word over columns 2..5 of row 0 and a down word over rows 0..3 of column 4; the
// down word comes later and so keeps the crossing cell (4,0) with its own letter.
test::StageDocs CrossingStage() {
  return test::MakeStage({{2, 0, true, {"가", "나", "다", "라"}}, {4, 0, false, {"마", "바", "사", "아"}}},
                         {{{3, 0}}, {{4, 2}, {4, 3}}});
}

class BoardTest : public test::PlayTest {
 protected:
  void StartCrossing() {
    Launch({CrossingStage(), CrossingStage()});
    StartStage(1, GameMode::Check);
  }
  int CountChanged(LetterBoardCS state) const {
    int n = 0;
    for (LetterBoardCS s : board->GetBoardStates()) n += s == state;
    return n;
  }
  /// Leaves exactly `free` cells unused and not hidden (the first ones in row order).
  void LeaveFreeCells(int free) {
    for (int i = 0; i < 90; ++i) {
      LetterBoard* cell = Cell(i % 10, i / 10);
      cell->ChangedState = LetterBoardCS::None;
      cell->BoardState = i < free ? LetterBoard::State::Unused : LetterBoard::State::StartCompleted;
    }
  }
};

TEST_F(BoardTest, CellsKnowTheWordsThroughThemAndTheirState) {
  StartCrossing();
  struct Case {
    int x, y;
    int garo, sero;
    LetterBoard::State state;
    const char* letter;
  } cases[] = {
      {4, 0, 0, 1, LetterBoard::State::StartCompleted, "마"},  // the crossing keeps the later word's letter
      {2, 0, 0, -1, LetterBoard::State::StartCompleted, "가"},
      {3, 0, 0, -1, LetterBoard::State::None, ""},  // under block 0: the player fills it
      {4, 3, -1, 1, LetterBoard::State::None, ""},
      {4, 1, -1, 1, LetterBoard::State::StartCompleted, "바"},
      {7, 7, -1, -1, LetterBoard::State::Unused, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell (" << c.x << "," << c.y << ")");
    LetterBoard* cell = Cell(c.x, c.y);
    EXPECT_EQ(cell->GaroMapDataIndex, c.garo);
    EXPECT_EQ(cell->SeroMapDataIndex, c.sero);
    EXPECT_EQ(cell->BoardState, c.state);
    EXPECT_EQ(cell->Letter(), c.letter);
    EXPECT_EQ(cell->Cell->x, c.x);
    EXPECT_EQ(cell->Cell->y, c.y);
  }
  // The block's cells take the word indices of the cells they belong on.
  PuzzlePiece* down = Block(1);
  for (LetterBoard* cell : down->GetLetterBoards()) {
    EXPECT_EQ(cell->GaroMapDataIndex, -1);
    EXPECT_EQ(cell->SeroMapDataIndex, 1);
  }
}

TEST_F(BoardTest, NeighbourRectangleIsTheWordsThroughTheCell) {
  StartCrossing();
  struct Case {
    int x, y;
    IndexRect rect;
  } cases[] = {
      {4, 0, IndexRect(2, 5, 0, 3)},  // the crossing: both words
      {2, 0, IndexRect(2, 5, 0, 0)},  // the across word's first cell
      {4, 2, IndexRect(4, 4, 0, 3)},  // a cell of the down word only, covered by a block
      {7, 7, IndexRect(7, 7, 7, 7)},  // an unused cell is its own rectangle
      {0, 0, IndexRect(0, 0, 0, 0)},  // at the grid's corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell (" << c.x << "," << c.y << ")");
    EXPECT_EQ(board->GetLetterBoardNeighbor(c.x, c.y), c.rect);
  }
}

TEST_F(BoardTest, WordsReachingTheGridsEdgesEndThere) {
  test::StageDocs corner =
      test::MakeStage({{6, 8, true, {"가", "나", "다", "라"}}, {9, 5, false, {"마", "바", "사", "라"}}}, {{{7, 8}}});
  Launch({corner, corner});
  StartStage(1, GameMode::Check);
  EXPECT_EQ(board->GetLetterBoardNeighbor(9, 8), IndexRect(6, 9, 5, 8));
  EXPECT_EQ(board->GetLetterBoardNeighbor(7, 8), IndexRect(6, 9, 8, 8));
  EXPECT_EQ(board->GetLetterBoardNeighbor(9, 6), IndexRect(9, 9, 5, 8));
}

TEST_F(BoardTest, DirectionComesFromTheFirstTwoCellsAlone) {
  StartCrossing();
  // First two cells share column 1: vertical, although the third turns right.
  MapData bent;
  bent.answer = "하늘빛";
  bent.infos = {{1, 6, "하"}, {1, 7, "늘"}, {2, 7, "빛"}};
  MapData across;
  across.answer = "바다";
  across.infos = {{6, 7, "바"}, {7, 7, "다"}};
  board->SetMapDatas({bent, across});
  board->RewindBoards();
  board->SetBoardMapDatas();
  for (Index at : {Index{1, 6}, Index{1, 7}, Index{2, 7}}) {
    EXPECT_EQ(Cell(at.x, at.y)->SeroMapDataIndex, 0);
    EXPECT_EQ(Cell(at.x, at.y)->GaroMapDataIndex, -1);
  }
  EXPECT_EQ(Cell(6, 7)->GaroMapDataIndex, 1);
  EXPECT_EQ(Cell(6, 7)->SeroMapDataIndex, -1);
}

TEST_F(BoardTest, AWordCellOffTheGridIsLoggedAndTheNextWordStillWritten) {
  StartCrossing();
  MapData broken;
  broken.infos = {{8, 2, "가"}, {9, 2, "나"}, {10, 2, "다"}, {11, 2, "라"}};
  MapData next;
  next.infos = {{0, 4, "마"}, {0, 5, "바"}};
  board->SetMapDatas({broken, next});
  board->RewindBoards();
  Log::Clear();
  board->SetBoardMapDatas();
  EXPECT_TRUE(Log::Contains("보드 Data 에러"));
  // What was written before the bad cell stays; the next word keeps its own index.
  EXPECT_EQ(Cell(8, 2)->Letter(), "가");
  EXPECT_EQ(Cell(9, 2)->GaroMapDataIndex, 0);
  EXPECT_EQ(Cell(9, 2)->BoardState, LetterBoard::State::StartCompleted);
  EXPECT_EQ(Cell(0, 5)->SeroMapDataIndex, 1);
  EXPECT_EQ(Cell(0, 5)->Letter(), "바");
}

TEST_F(BoardTest, CellLookupOutsideTheGridGivesNone) {
  StartCrossing();
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {{10, 0, false}, {0, -1, false}, {-1, 0, false}, {0, 9, false}, {0, 0, true}, {9, 8, true}};
  for (const Case& c : cases) {
    LetterBoard* cell = board->GetLetterBoard(c.x, c.y);
    EXPECT_EQ(cell != nullptr, c.inside) << c.x << "," << c.y;
    if (cell) {
      EXPECT_EQ(cell->Cell->x * 10 + cell->Cell->y, c.x * 10 + c.y);
    }
  }
}

TEST_F(BoardTest, AFreshStartHidesThirtyFivePercentOfTheFreeCells) {
  struct Case {
    int free;
    int hidden;
  } cases[] = {{20, 7}, {2, 0}, {3, 1}, {90, 31}, {0, 0}};
  StartCrossing();
  for (const Case& c : cases) {
    LeaveFreeCells(c.free);
    board->StartHideBoards();
    EXPECT_EQ(CountChanged(LetterBoardCS::Hide), c.hidden) << c.free << " free cells";
    for (int i = c.free; i < 90; ++i) EXPECT_EQ(Cell(i % 10, i / 10)->ChangedState, LetterBoardCS::None);
  }
}

TEST_F(BoardTest, AStageStartedWithoutASnapshotHidesOnlyFreeUnusedCells) {
  Launch({CrossingStage(), CrossingStage()});
  StartStage(1, GameMode::Check, nullptr);
  // 90 cells, 7 of them in words: 83 free, 83 x 0.35 = 29.05.
  EXPECT_EQ(CountChanged(LetterBoardCS::Hide), 29);
  for (int i = 0; i < 90; ++i) {
    LetterBoard* cell = Cell(i % 10, i / 10);
    if (cell->ChangedState == LetterBoardCS::Hide) {
      EXPECT_EQ(cell->BoardState, LetterBoard::State::Unused);
    }
  }
  Step(1.2f);
  for (int i = 0; i < 90; ++i) {
    LetterBoard* cell = Cell(i % 10, i / 10);
    EXPECT_EQ(cell->Object().ActiveSelf(), cell->ChangedState != LetterBoardCS::Hide);
  }
}

TEST_F(BoardTest, SavedCellStatesComeBackByRowOrderPosition) {
  StartCrossing();
  std::vector<LetterBoardCS> states(90, LetterBoardCS::None);
  states[0] = LetterBoardCS::Hide;   // (0,0)
  states[5] = LetterBoardCS::Hint;   // (5,0), a given letter
  states[10] = LetterBoardCS::Hide;  // (0,1)
  states[34] = LetterBoardCS::Hint;  // (4,3), under block 1
  states[89] = LetterBoardCS::Hide;  // (9,8)
  board->SetSaveData(states);
  EXPECT_EQ(board->GetBoardStates(), states);
  EXPECT_EQ(Cell(5, 0)->ChangedState, LetterBoardCS::Hint);
  EXPECT_EQ(Cell(4, 3)->ChangedState, LetterBoardCS::Hint);
  EXPECT_EQ(Cell(0, 1)->ChangedState, LetterBoardCS::Hide);
}

TEST_F(BoardTest, ASavedListLongerThanTheGridAppliesOnlyItsFirstNinety) {
  StartCrossing();
  // Every cell takes a state it can hold: hints on the words, the rest hidden.
  std::vector<LetterBoardCS> states(95, LetterBoardCS::Hide);
  for (int i = 0; i < 90; ++i)
    if (Cell(i % 10, i / 10)->BoardState != LetterBoard::State::Unused) states[i] = LetterBoardCS::Hint;
  board->SetSaveData(states);
  EXPECT_EQ(board->GetBoardStates(), std::vector<LetterBoardCS>(states.begin(), states.begin() + 90));
  // A shorter list sets only the cells it reaches.
  board->SetSaveData(std::vector<LetterBoardCS>(2, LetterBoardCS::None));
  auto now = board->GetBoardStates();
  EXPECT_EQ(now[1], LetterBoardCS::None);
  EXPECT_EQ(now[2], LetterBoardCS::Hint);
}

// A saved state is taken only where the stage lets it stand: a hidden cell where a block must
// go would make the stage unwinnable, and a hint belongs to a word.
TEST_F(BoardTest, SavedStatesApplyOnlyToCellsThatCanHoldThem) {
  struct Case {
    const char* what;
    int x, y;
    LetterBoardCS saved;
    LetterBoardCS kept;
  } cases[] = {
      {"hidden free cell", 7, 7, LetterBoardCS::Hide, LetterBoardCS::Hide},
      {"hidden block cell", 3, 0, LetterBoardCS::Hide, LetterBoardCS::None},
      {"hidden given letter", 2, 0, LetterBoardCS::Hide, LetterBoardCS::None},
      {"hint on a block cell", 4, 3, LetterBoardCS::Hint, LetterBoardCS::Hint},
      {"hint on a given letter", 5, 0, LetterBoardCS::Hint, LetterBoardCS::Hint},
      {"hint on a free cell", 8, 8, LetterBoardCS::Hint, LetterBoardCS::None},
  };
  StartCrossing();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<LetterBoardCS> states(90, LetterBoardCS::None);
    states[c.y * 10 + c.x] = c.saved;
    board->SetSaveData(std::vector<LetterBoardCS>(90, LetterBoardCS::None));
    Log::Clear();
    board->SetSaveData(states);
    EXPECT_EQ(Cell(c.x, c.y)->ChangedState, c.kept);
    EXPECT_EQ(Log::Count(LogLevel::Warning), c.saved == c.kept ? 0 : 1);
  }
  // Everything refused in one list is one warning.
  std::vector<LetterBoardCS> states(90, LetterBoardCS::Hide);
  Log::Clear();
  board->SetSaveData(states);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
}

TEST_F(BoardTest, AStageSavedWithItsBlockCellsHiddenIsStillWon) {
  for (GameMode mode : {GameMode::Check, GameMode::NonCheck}) {
    SCOPED_TRACE(mode == GameMode::Check ? "check" : "noncheck");
    if (mode == GameMode::NonCheck) {  // a new game for the second mode
      TearDown();
      SetUp();
    }
    auto snapshot = CalmBoard(mode);
    for (Index at : {Index{3, 0}, Index{4, 2}, Index{4, 3}})
      (*snapshot->boardStates)[at.y * 10 + at.x] = LetterBoardCS::Hide;
    Launch({CrossingStage(), CrossingStage()});
    StartStage(1, mode, snapshot);
    for (int index : TrayOrder()) PlaceFromTray(index);
    EXPECT_EQ(game->State(), GameState::Win);
  }
}

TEST_F(BoardTest, SavedStatesChooseThePictures) {
  std::vector<LetterBoardCS> states(90, LetterBoardCS::None);
  states[0 * 10 + 2] = LetterBoardCS::Hint;  // (2,0): a given letter marked by a hint
  states[8 * 10 + 0] = LetterBoardCS::Hide;  // (0,8)
  auto snapshot = CalmBoard(GameMode::Check);
  snapshot->boardStates = states;
  Launch({CrossingStage(), CrossingStage()});
  StartStage(1, GameMode::Check, snapshot);
  EXPECT_EQ(Cell(2, 0)->Sprite(), "Board/cell_hint");
  EXPECT_EQ(Cell(5, 0)->Sprite(), "Board/cell_given");
  EXPECT_EQ(Cell(3, 0)->Sprite(), "Board/cell_normal");
  EXPECT_EQ(Cell(7, 7)->Sprite(), "Board/cell_normal");
  EXPECT_TRUE(Cell(0, 8)->Object().ActiveSelf());
  Step(1.2f);
  EXPECT_FALSE(Cell(0, 8)->Object().ActiveSelf());
}

TEST_F(BoardTest, HideAnimationAtOnceOrAfterItsFade) {
  StartCrossing();
  LetterBoard* now = Cell(8, 8);
  now->PlayHideAnimation(0);
  EXPECT_EQ(now->ChangedState, LetterBoardCS::Hide);
  EXPECT_FALSE(now->Object().ActiveSelf());
  EXPECT_EQ(now->Rect().localScale, (Vec2{0, 0}));

  LetterBoard* slow = Cell(7, 8);
  slow->PlayHideAnimation(1);
  EXPECT_EQ(slow->ChangedState, LetterBoardCS::Hide);
  Step(0.1f, 0.05f);
  EXPECT_NEAR(slow->Rect().localScale.x, 1.2f, 0.01f);  // the pulse before it shrinks
  Step(0.9f, 0.05f);
  EXPECT_TRUE(slow->Object().ActiveSelf());  // 1.0 s: still fading
  Step(0.15f, 0.05f);
  EXPECT_FALSE(slow->Object().ActiveSelf());  // 1.1 s: gone
  EXPECT_FLOAT_EQ(slow->BackgroundImage()->GetColor().a, 0.f);
}

TEST_F(BoardTest, ANewStageResetsEveryCellOfTheLastOne) {
  test::StageDocs other = test::MakeStage({{0, 8, true, {"하", "나"}}}, {{{1, 8}}});
  Launch({CrossingStage(), CrossingStage(), other});
  StartStage(1, GameMode::Check);
  Cell(7, 7)->PlayHideAnimation(0);
  Cell(2, 0)->SetShouldFit();
  StartStage(2, GameMode::Check);
  for (Index at : {Index{7, 7}, Index{2, 0}, Index{4, 0}}) {
    LetterBoard* cell = Cell(at.x, at.y);
    EXPECT_TRUE(cell->Object().ActiveSelf());
    EXPECT_EQ(cell->ChangedState, LetterBoardCS::None);
    EXPECT_EQ(cell->BoardState, LetterBoard::State::Unused);
    EXPECT_EQ(cell->Letter(), "");
    EXPECT_EQ(cell->GaroMapDataIndex, -1);
    EXPECT_EQ(cell->SeroMapDataIndex, -1);
    EXPECT_EQ(cell->Rect().localScale, (Vec2{1, 1}));
    EXPECT_EQ(cell->Sprite(), "Board/cell_normal");
  }
  EXPECT_EQ(Cell(0, 8)->Letter(), "하");
}

TEST_F(BoardTest, ClearAnimationWaitsOnlyAfterRowsThatHadFreeCells) {
  struct Case {
    std::vector<int> freeRows;
    float seconds;  // rows with free cells x 0.1 + the final 0.5
  } cases[] = {{{0, 5}, 0.7f}, {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 1.4f}, {{}, 0.5f}};
  StartCrossing();
  for (const Case& c : cases) {
    LeaveFreeCells(0);
    for (int row : c.freeRows) Cell(3, row)->BoardState = LetterBoard::State::Unused;
    RoutineHandle run = Routines::Start(board->UnuseBoardAnimation(0.1f, 0.5f), board);
    const float dt = 0.01f;
    float ran = 0;
    while (run.Running() && ran < 3) {
      Frame(dt);
      ran += dt;
    }
    EXPECT_NEAR(ran, c.seconds, 0.025f) << c.freeRows.size() << " rows with free cells";
    for (int row : c.freeRows) EXPECT_EQ(Cell(3, row)->ChangedState, LetterBoardCS::Hide);
  }
}

}  // namespace
}  // namespace wb
