#include <gtest/gtest.h>

#include "pieces/TrayGeometry.h"
#include "platform/Log.h"
#include "support/PlayFixture.h"

namespace wb {
namespace {

// Blocks 2, 3 and 1 cells wide.
test::StageDocs MixedWidths() {
  return test::MakeStage({{0, 0, true, {"가", "나", "다", "라", "마"}},
                          {0, 2, true, {"바", "사", "아", "자", "차"}},
                          {0, 4, true, {"카", "타", "파"}}},
                         {{{0, 0}, {1, 0}}, {{0, 2}, {1, 2}, {2, 2}}, {{0, 4}}});
}

class TrayTest : public test::PlayTest {
 protected:
  void Start(const test::StageDocs& stage, GameMode mode = GameMode::Check) {
    Launch({stage, stage});
    StartStage(1, mode);
  }
  std::vector<float> SlotXs() const {
    std::vector<float> xs;
    for (PuzzlePiece* b : pieces->NotFitPuzzlePieces()) xs.push_back(b->Rect().anchoredPosition.x);
    return xs;
  }
  UiRect& Content() const { return *pieces->Tray()->Content(); }
};

TEST_F(TrayTest, TheTrayDrawsItsCellsAsLargeAsItsHeightAllowsForTheTallestBlock) {
  // A tray 262 units tall keeps 12 above and below; cells of 40 at least, 56 at most.
  struct Case {
    int rows;
    float cell;
  } cases[] = {{1, 56}, {3, 56}, {4, 56}, {5, 47}, {6, 40}, {9, 40}, {0, 40}};
  for (const Case& c : cases) {
    EXPECT_EQ(tray::CellSize(262, c.rows, PuzzlePieceController::TRAY_MARGIN, PuzzlePieceController::PUZZLE_BASIC_SIZE,
                             PuzzlePieceController::LARGEST_TRAY_CELL),
              c.cell)
        << c.rows << " rows";
  }
  // On the play screen, where the tray is that tall: a stage whose tallest block has five rows.
  Start(test::MakeStage({{0, 0, false, {"가", "나", "다", "라", "마"}}, {2, 0, true, {"바", "사"}}},
                        {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, {{2, 0}}}));
  ASSERT_EQ(pieces->Tray()->Viewport()->Height(), 262.f);
  EXPECT_EQ(pieces->TrayCellSize(), 47.f);
  EXPECT_EQ(Block(0)->GetHeight(), 5 * 47.f);
  EXPECT_LE(Block(0)->GetHeight(), pieces->Tray()->Viewport()->Height() - 2 * PuzzlePieceController::TRAY_MARGIN);
  // The blocks' row keeps to the tray's top, as tall as the tallest block and its margins.
  EXPECT_EQ(Content().Height(), 5 * 47.f + 2 * PuzzlePieceController::TRAY_MARGIN);
  EXPECT_FLOAT_EQ(Content().WorldRect().y + Content().WorldRect().h,
                  pieces->Tray()->Viewport()->WorldRect().y + pieces->Tray()->Viewport()->WorldRect().h);
}

TEST_F(TrayTest, SlotsFollowTheBlockWidthsAndTheContentKeepsItsLeastWidth) {
  Start(MixedWidths());  // one row each: cells of 56
  ASSERT_EQ(pieces->TrayCellSize(), 56.f);
  EXPECT_EQ(SlotXs(), (std::vector<float>{40, 172, 360}));
  EXPECT_EQ(pieces->GetPuzzleLeftPos(3), 436.f);
  EXPECT_EQ(Content().Width(), 476.f);  // past the least width: the last slot and the padding
  PlaceFromTray(1);
  EXPECT_EQ(Content().Width(), PuzzlePieceController::BASIC_WIDTH);  // never less
}

TEST_F(TrayTest, APressTakesTheNearestBlockWithinAFingersReach) {
  // Slots at 40 (2 cells), 172 (3 cells) and 360 (1 cell), 20 apart; a cell is 56 units and
  // the reach 56. Offsets are in reference units from the one-cell block's centre.
  struct Case {
    const char* what;
    Vec2 offset;
    int taken;  // the block's document index, or -1
  } cases[] = {
      {"on the cell", {0, 0}, 2},
      {"12 beside the one-cell block", {40, 0}, 2},
      {"below it, within reach", {0, -60}, 2},
      {"in the gap, nearer the one-cell block", {-36, 0}, 2},
      {"in the gap, nearer the three-cell block", {-44, 0}, 1},
      {"beyond the reach", {28 + 57, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Start(MixedWidths());
    PuzzlePiece* one = Block(2);
    const float scale = one->Rect().WorldRect().w / one->Rect().Width();
    Press(Centre(*one) + c.offset * scale);
    PuzzlePiece* taken = pieces->TouchingBlock();
    EXPECT_EQ(taken ? taken->GetPuzzleFitData()->index : -1, c.taken);
    Release();
  }
}

TEST_F(TrayTest, TenBlocksMakeTheContentWiderThanTheView) {
  Start(test::WideStage());
  EXPECT_EQ(pieces->GetPuzzleLeftPos(10), 1360.f);  // 40 + 10 x (2 x 56 + 20)
  EXPECT_EQ(Content().Width(), 1400.f);
}

TEST_F(TrayTest, TheMiddleSlotIsTheOneAfterTheBlockUnderTheViewsCentre) {
  Start(test::WideStage());
  // c, the content x under the view's centre, is |content x| + half the view's width; the
  // gap after block n ends at 40 + 132 n.
  const float halfView = pieces->Tray()->Viewport()->Width() / 2;
  struct Case {
    float c;
    int index;
  } cases[] = {
      {832, 6},                        // the sixth block's gap ends exactly there
      {760, 6},                        // the sixth block lies under the centre
      {500, 4}, {436, 3}, {2340, 10},  // beyond the last block: the tray's length
  };
  for (const Case& c : cases) {
    Content().anchoredPosition.x = -(c.c - halfView);
    EXPECT_EQ(pieces->CenterIndexInNotFitBoards(), c.index) << "c = " << c.c;
  }
}

TEST_F(TrayTest, TheMiddleSlotOfAnEmptyTrayIsTheFirst) {
  Start(test::MakeStage({{0, 0, true, {"가", "나"}}}, {{{0, 0}}}));
  PlaceFromTray(0);
  ASSERT_TRUE(pieces->NotFitPuzzlePieces().empty());
  EXPECT_EQ(pieces->CenterIndexInNotFitBoards(), 0);
}

TEST_F(TrayTest, MovingTheTrayCanLeaveOneBlockWhereItIs) {
  Start(MixedWidths());
  for (PuzzlePiece* b : pieces->NotFitPuzzlePieces()) b->SetAnchoredPosition(0);
  pieces->MovePuzzlePieces(true, 2);
  Step(0.15f, 0.05f);
  std::vector<float> midway = SlotXs();
  EXPECT_GT(midway[1], 0.f);
  EXPECT_LT(midway[1], 172.f);
  Step(PuzzlePiece::MOVE_DURATION, 0.05f);
  EXPECT_EQ(SlotXs(), (std::vector<float>{40, 172, 0}));
}

TEST_F(TrayTest, AFreshStageGetsOneOffBoardRecordPerBlockAndAFullTray) {
  Start(test::SmallStage());
  std::shared_ptr<SaveData> snapshot;
  ASSERT_TRUE(Saves()->GetSaveData(1, snapshot));
  ASSERT_TRUE(snapshot->puzzleFitDatas.has_value());
  ASSERT_EQ(snapshot->puzzleFitDatas->size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const PuzzleFitData& r = (*snapshot->puzzleFitDatas)[i];
    EXPECT_EQ(r.index, i);
    EXPECT_EQ(r.notFitIndex, i);
    EXPECT_EQ(r.boardIndices, OffBoard(2));
    // The blocks lie where the snapshot's records say.
    EXPECT_EQ(*Block(i)->GetPuzzleFitData(), r);
  }
  EXPECT_EQ(TrayOrder(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(pieces->FitPuzzlePieces().empty());
  EXPECT_EQ(Block(0)->GetWidth(), 2 * pieces->TrayCellSize());  // tray size
  EXPECT_EQ(Block(1)->GetHeight(), 2 * pieces->TrayCellSize());
  EXPECT_EQ(Block(1)->Object().Parent(), &Content().Object());
  EXPECT_FLOAT_EQ(pieces->Tray()->HorizontalNormalizedPosition(), 0.f);
  EXPECT_EQ(Block(2)->GetLetterBoards()[0]->Sprite(), "Board/cell_block");
  EXPECT_FLOAT_EQ(pieces->TouchChangeDeltaY(),
                  PuzzlePieceController::LIFT_DISTANCE * pieces->Tray()->Rect().WorldScale().y);
}

TEST_F(TrayTest, CoveredCellsWaitEmptyAndTheOthersKeepTheirLetters) {
  Start(test::SmallStage());
  struct Case {
    int x, y;
    LetterBoard::State state;
    const char* letter;
  } cases[] = {
      {3, 1, LetterBoard::State::None, ""},
      {4, 1, LetterBoard::State::None, ""},
      {2, 3, LetterBoard::State::None, ""},
      {1, 1, LetterBoard::State::StartCompleted, "가"},
      {2, 1, LetterBoard::State::StartCompleted, "나"},
      {7, 5, LetterBoard::State::StartCompleted, "타"},
      {0, 0, LetterBoard::State::Unused, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cell(c.x, c.y)->BoardState, c.state) << c.x << "," << c.y;
    EXPECT_EQ(Cell(c.x, c.y)->Letter(), c.letter) << c.x << "," << c.y;
  }
  // A block lying there gives the cells its letters but leaves them to be filled.
  PlaceFromTray(0);
  EXPECT_EQ(Cell(3, 1)->Letter(), "다");
  EXPECT_EQ(Cell(4, 1)->BoardState, LetterBoard::State::None);
}

TEST_F(TrayTest, ASnapshotPutsItsFittedBlockOnTheBoardAndTheRestInTheTray) {
  auto snapshot = CalmBoard(GameMode::Check);
  snapshot->puzzleFitDatas = {PuzzleFitData::BasicData(0, 2), PuzzleFitData::BasicData(1, 2),
                              PuzzleFitData::BasicData(2, 2)};
  (*snapshot->puzzleFitDatas)[1].boardIndices = {{2, 2}, {2, 3}};
  (*snapshot->puzzleFitDatas)[1].boardStates = {LetterBoardCS::Hint, LetterBoardCS::None};
  Launch({test::SmallStage(), test::SmallStage()});
  StartStage(1, GameMode::Check, snapshot);

  PuzzlePiece* fitted = Block(1);
  ASSERT_EQ(pieces->FitPuzzlePieces(), (std::vector<PuzzlePiece*>{fitted}));
  EXPECT_EQ(fitted->Object().Parent()->Name(), "FittedBlocks");
  EXPECT_EQ(fitted->GetWidth(), board->CellSize());
  EXPECT_EQ(fitted->GetHeight(), 2 * board->CellSize());
  EXPECT_TRUE(Near(fitted->Rect().WorldPosition(), board->GetCenterPosition(IndexRect(2, 2, 2, 3))));
  EXPECT_EQ(Cell(2, 2)->Letter(), "사");
  EXPECT_EQ(Cell(2, 3)->Letter(), "아");
  EXPECT_EQ(Cell(2, 3)->Sprite(), "Board/cell_block");
  EXPECT_EQ(Cell(2, 2)->FittedPuzzlePiece(), fitted);
  int k = -1;
  EXPECT_EQ(Cell(2, 3)->GetFittedLetterBoard(k), fitted->GetLetterBoards()[1]);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(fitted->GetLetterBoards()[0]->ChangedState, LetterBoardCS::Hint);  // its marks come back
  EXPECT_EQ(TrayOrder(), (std::vector<int>{0, 2}));
  EXPECT_EQ(SlotXs(), (std::vector<float>{40, 172}));
  EXPECT_EQ(Cell(3, 1)->GetFittedLetterBoard(k), nullptr);
  EXPECT_EQ(k, 0);
}

TEST_F(TrayTest, RecordsThatDoNotFitThePieceDocumentStartInTheTray) {
  // Each case starts from records that put block 1 right and block 0 one cell right of its
  // place (the non-check mode allows that), then spoils them.
  auto good = [] {
    std::vector<PuzzleFitData> r{PuzzleFitData::BasicData(0, 2), PuzzleFitData::BasicData(1, 2),
                                 PuzzleFitData::BasicData(2, 2)};
    r[0].boardIndices = {{4, 1}, {5, 1}};
    r[1].boardIndices = {{2, 2}, {2, 3}};
    return r;
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<PuzzleFitData>&)> spoil;
    std::vector<int> onBoard;
    bool warned;
  } cases[] = {
      {"as saved", [](auto&) {}, {0, 1}, false},
      {"one record missing", [](auto& r) { r.pop_back(); }, {0, 1}, true},
      {"one record too many", [](auto& r) { r.push_back(PuzzleFitData::BasicData(3, 2)); }, {0, 1}, true},
      {"block 1 saved with three cells",
       [](auto& r) {
         r[1].boardIndices.push_back({2, 4});
         r[1].boardStates.push_back(LetterBoardCS::None);
       },
       {0},
       true},
      {"block 1 without cell marks", [](auto& r) { r[1].boardStates.clear(); }, {0}, true},
      {"block 1 off the grid",
       [](auto& r) {
         r[1].boardIndices = {{2, 8}, {2, 9}};
       },
       {0},
       true},
      {"block 1 at a negative cell",
       [](auto& r) {
         r[1].boardIndices = {{2, 2}, {-1, -1}};
       },
       {0},
       true},
      {"block 1 on block 0's cell",
       [](auto& r) {
         r[1].boardIndices = {{5, 1}, {5, 2}};
       },
       {0},
       true},
      {"block 1 naming one cell twice",
       [](auto& r) {
         r[1].boardIndices = {{2, 2}, {2, 2}};
       },
       {0},
       true},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) {  // a new game for each case
      TearDown();
      SetUp();
    }
    first = false;
    auto snapshot = CalmBoard(GameMode::NonCheck);
    snapshot->puzzleFitDatas = good();
    c.spoil(*snapshot->puzzleFitDatas);
    Launch({test::SmallStage(), test::SmallStage()});
    Log::Clear();
    StartStage(1, GameMode::NonCheck, snapshot);
    std::vector<int> onBoard;
    for (PuzzlePiece* b : pieces->FitPuzzlePieces()) onBoard.push_back(b->GetPuzzleFitData()->index);
    EXPECT_EQ(onBoard, c.onBoard);
    EXPECT_EQ(pieces->NotFitPuzzlePieces().size() + onBoard.size(), 3u);
    ASSERT_EQ(snapshot->puzzleFitDatas->size(), 3u);
    for (int i = 0; i < 3; ++i) {
      const PuzzleFitData& r = (*snapshot->puzzleFitDatas)[i];
      EXPECT_EQ(r.boardIndices.size(), 2u);
      EXPECT_EQ(r.boardStates.size(), 2u);
      EXPECT_EQ(r.index, i);
      if (std::find(c.onBoard.begin(), c.onBoard.end(), i) == c.onBoard.end()) {
        EXPECT_EQ(r.boardIndices, OffBoard(2)) << "block " << i;
      }
    }
    EXPECT_EQ(Log::Count(LogLevel::Warning) > 0, c.warned);
    // The stage still plays: the tray blocks go to their places.
    for (int index : TrayOrder()) PlaceFromTray(index);
    EXPECT_TRUE(pieces->NotFitPuzzlePieces().empty());
  }
}

// In the check mode a placed block can never be lifted again: a saved place that is not the
// block's own would leave the stage unsolvable for good.
TEST_F(TrayTest, InTheCheckModeASavedBlockGoesOnTheBoardOnlyAtItsOwnPlace) {
  struct Case {
    const char* what;
    std::vector<Index> block0;  // block 0 (다 라) belongs at (3,1) (4,1)
    bool onBoard;
  } cases[] = {
      {"its own place", {{3, 1}, {4, 1}}, true},
      {"one cell to the right", {{4, 1}, {5, 1}}, false},
      {"its own cells in the wrong order", {{4, 1}, {3, 1}}, false},
      {"one cell twice", {{3, 1}, {3, 1}}, false},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    auto snapshot = CalmBoard(GameMode::Check);
    snapshot->puzzleFitDatas = {PuzzleFitData::BasicData(0, 2), PuzzleFitData::BasicData(1, 2),
                                PuzzleFitData::BasicData(2, 2)};
    (*snapshot->puzzleFitDatas)[0].boardIndices = c.block0;
    Launch({test::SmallStage(), test::SmallStage()});
    Log::Clear();
    StartStage(1, GameMode::Check, snapshot);
    EXPECT_EQ(pieces->FitPuzzlePieces().size(), c.onBoard ? 1u : 0u);
    EXPECT_EQ(Log::Count(LogLevel::Warning), c.onBoard ? 0 : 1);
    if (!c.onBoard) {
      EXPECT_EQ((*snapshot->puzzleFitDatas)[0].boardIndices, OffBoard(2));
    }
    // Whatever was saved, the stage can be finished.
    for (int index : TrayOrder()) PlaceFromTray(index);
    EXPECT_EQ(game->State(), GameState::Win);
  }
}

TEST_F(TrayTest, AnUnscrollableTrayStillReportsDragsButStaysPut) {
  Start(test::WideStage());
  int drags = 0;
  auto* tray = pieces->Tray();
  tray->OnDragAction = [&](const PointerEvent&) { ++drags; };
  tray->OnPointerDownAction = nullptr;
  tray->isScrollable = false;
  Vec2 empty{tray->Rect().WorldRect().x + 5, tray->Rect().WorldRect().y + 10};  // tray, under no block
  Press(empty);
  Slide({empty.x - 200, empty.y}, 4);
  EXPECT_EQ(drags, 4);
  EXPECT_EQ(Content().anchoredPosition.x, 0.f);
  Release();
  tray->isScrollable = true;
  Press(empty);
  Slide({empty.x - 200, empty.y}, 4);
  EXPECT_LT(Content().anchoredPosition.x, -100.f);
  Release();
}

}  // namespace
}  // namespace wb
