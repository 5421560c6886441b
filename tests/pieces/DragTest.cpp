#include <algorithm>

#include <gtest/gtest.h>

#include "platform/Toast.h"
#include "support/PlayFixture.h"

namespace wb {
namespace {

// The small stage: block 0 (다 라) belongs at (3,1) (4,1), block 1 (사 아) at (2,2) (2,3),
// block 2 (차 카) at (5,5) (6,5); (1,1) 가, (2,1) 나, (2,0) 바, (4,5) 자 and (7,5) 타 are given.
class DragTest : public test::PlayTest {
 protected:
  void Start(GameMode mode, std::shared_ptr<SaveData> snapshot = nullptr) {
    Launch({test::SmallStage(), test::SmallStage()});
    StartStage(1, mode, snapshot ? snapshot : CalmBoard(mode));
    pieces->OnRightAnswer.Add([this](PuzzlePiece* b) { accepted.push_back(b->GetPuzzleFitData()->index); });
    pieces->OnBoardTouch.Add([this](LetterBoard* cell) { touched.push_back(cell); });
  }
  bool OnBoard(int index) const {
    const auto& fit = pieces->FitPuzzlePieces();
    return std::find(fit.begin(), fit.end(), Block(index)) != fit.end();
  }
  std::vector<Index> Record(int index) const { return Block(index)->GetPuzzleFitData()->boardIndices; }
  void Carry(int index, Index topLeft) {
    PressTrayBlock(*Block(index));
    Lift();
    CarryTo(*Block(index), topLeft);
  }
  std::vector<LetterBoard*> Cells(std::initializer_list<Index> at) const {
    std::vector<LetterBoard*> cells;
    for (Index i : at) cells.push_back(Cell(i.x, i.y));
    return cells;
  }

  std::vector<int> accepted;
  std::vector<LetterBoard*> touched;
};

TEST_F(DragTest, ALiftedBlockTakesBoardSizeAndFloatsAboveTheFinger) {
  Start(GameMode::Check);
  PuzzlePiece* block = Block(0);
  PressTrayBlock(*block);
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::Down);
  EXPECT_EQ(pieces->TouchingBlock(), block);
  Lift();
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::Touching);
  ASSERT_FALSE(SoundMgr::Played().empty());
  EXPECT_EQ(SoundMgr::Played().front(), "blockSelect");
  EXPECT_EQ(block->Object().Parent()->Name(), "DraggedBlock");
  EXPECT_EQ(block->GetWidth(), 2 * board->CellSize());
  // It stays in the tray list, so its slot stays open; the tray takes no new presses.
  EXPECT_EQ(TrayOrder(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(pieces->Tray()->isScrollable);
  Vec2 finger = fingers[FINGER];
  const float s = board->ScaledCellSize();
  EXPECT_TRUE(Near(block->Rect().WorldPosition(), {finger.x - s, finger.y + s + s}));
  MoveTo({300, 700});
  EXPECT_TRUE(Near(block->Rect().WorldPosition(), {300 - s, 700 + 2 * s}));
}

TEST_F(DragTest, TargetCellsTintAndShowTheLettersWhileTheBlockIsOverUsableCells) {
  // Over two unused cells, a wrong place: the check mode shows it refused and without the
  // letters; the other mode takes it, and shows it just like a right place.
  struct Case {
    GameMode mode;
    bool refused;
  } cases[] = {{GameMode::Check, true}, {GameMode::NonCheck, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode == GameMode::Check ? "check mode" : "non-check mode");
    TearDown();
    SetUp();
    Start(c.mode);
    Carry(0, {5, 3});
    EXPECT_EQ(pieces->HighlightLetterBoards(), Cells({{5, 3}, {6, 3}}));
    EXPECT_EQ(Cell(5, 3)->Letter(), c.refused ? "" : "다");
    EXPECT_EQ(Cell(6, 3)->Letter(), c.refused ? "" : "라");
    const Color wrongTint = Cell(5, 3)->BackgroundImage()->GetColor();
    EXPECT_NE(wrongTint, Color::White());
    EXPECT_FLOAT_EQ(Block(0)->GetLetterBoards()[0]->BackgroundImage()->GetColor().a, 0.2f);
    CarryTo(*Block(0), {3, 1});
    EXPECT_EQ(pieces->HighlightLetterBoards(), Cells({{3, 1}, {4, 1}}));
    EXPECT_EQ(Cell(3, 1)->Letter(), "다");
    EXPECT_EQ(Cell(3, 1)->BackgroundImage()->GetColor() == wrongTint, !c.refused);
    EXPECT_EQ(Cell(5, 3)->Letter(), "");
    EXPECT_EQ(Cell(5, 3)->BackgroundImage()->GetColor(), Color::White());
    CarryTo(*Block(0), {9, 1});  // half off the board: no targets, the block opaque again
    EXPECT_TRUE(pieces->HighlightLetterBoards().empty());
    EXPECT_EQ(Cell(3, 1)->Letter(), "");
    EXPECT_FLOAT_EQ(Block(0)->GetLetterBoards()[0]->BackgroundImage()->GetColor().a, 1.f);
  }
}

TEST_F(DragTest, ARefusedDropShakesTheBlockWithItsSoundBeforeItGlidesBack) {
  struct Case {
    const char* what;
    Index topLeft;
    bool refused;  // over cells with room that the check mode will not take it at
  } cases[] = {{"a wrong place", {5, 3}, true},
               {"one cell on a given letter", {6, 5}, false},
               {"half off the board", {9, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Start(GameMode::Check);
    Carry(0, c.topLeft);
    const float dropX = Block(0)->Rect().WorldPosition().x;
    Release();
    float left = 0, right = 0;
    for (float t = 0; t < PuzzlePieceController::SHAKE_SECONDS; t += 1.f / 30) {
      const float offset = Block(0)->Rect().WorldPosition().x - dropX;
      left = std::min(left, offset);
      right = std::max(right, offset);
      Frame();
    }
    const float cell = board->ScaledCellSize();
    EXPECT_EQ(right > 0.1f * cell && left < -0.1f * cell, c.refused) << left << " .. " << right;
    EXPECT_LE(right, PuzzlePieceController::SHAKE_CELLS * cell + 0.01f);
    EXPECT_EQ(CountPlayed("blockRefuse"), c.refused ? 1 : 0);
    Settle();
    EXPECT_EQ(Block(0)->Object().Parent(), &pieces->Tray()->Content()->Object());
    EXPECT_NEAR(Block(0)->Rect().anchoredPosition.x, 40.f, 0.01f);
  }
}

TEST_F(DragTest, AFinishedWordGlowsOnceWithItsSound) {
  Start(GameMode::Check);
  PlaceFromTray(0);  // finishes 가나다라
  const std::vector<LetterBoard*> word = Cells({{1, 1}, {2, 1}, {3, 1}, {4, 1}});
  const std::vector<LetterBoard*> others = Cells({{2, 2}, {2, 0}, {5, 5}});
  auto tinted = [](const std::vector<LetterBoard*>& cells) {
    int n = 0;
    for (LetterBoard* cell : cells) n += cell->BackgroundImage()->GetColor() != Color::White();
    return n;
  };
  EXPECT_EQ(tinted(word), 4);
  EXPECT_EQ(tinted(others), 0);
  EXPECT_EQ(CountPlayed("wordComplete"), 1);
  Step(PuzzlePieceController::FLASH_SECONDS);
  EXPECT_EQ(tinted(word), 0);
  // The last block clears the stage: the clear celebrates it, no glow.
  PlaceFromTray(1);
  EXPECT_EQ(CountPlayed("wordComplete"), 2);
  PlaceFromTray(2);
  EXPECT_EQ(game->State(), GameState::Win);
  EXPECT_EQ(CountPlayed("wordComplete"), 2);
}

TEST_F(DragTest, AnEmptiedTrayWithABlockOutOfPlaceFlashesItsWordsAndSaysSo) {
  struct Case {
    const char* what;
    int wrongBlock;
    Index wrongPlace;
    std::vector<Index> flashed, steady;  // cells of the spoilt words, and of the others
  } cases[] = {
      {"the lower word's block", 2, {5, 3}, {{4, 5}, {5, 5}, {6, 5}, {7, 5}}, {{1, 1}, {2, 0}, {2, 3}}},
      {"the crossing word's block", 0, {5, 3}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {{2, 0}, {2, 3}, {4, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Start(GameMode::NonCheck);
    Toast::Clear();
    for (int b = 0; b < 3; ++b) {
      if (b == c.wrongBlock) PlaceFromTray(b, c.wrongPlace);
      else PlaceFromTray(b);
      EXPECT_EQ(Toast::History().empty(), b < 2) << "block " << b;
    }
    EXPECT_EQ(game->State(), GameState::Play);
    ASSERT_EQ(Toast::History().size(), 1u);
    EXPECT_EQ(Toast::History().front(), PuzzlePieceController::MISPLACED_TOAST);
    for (Index at : c.flashed)
      EXPECT_NE(Cell(at.x, at.y)->BackgroundImage()->GetColor(), Color::White()) << at.x << "," << at.y;
    for (Index at : c.steady)
      EXPECT_EQ(Cell(at.x, at.y)->BackgroundImage()->GetColor(), Color::White()) << at.x << "," << at.y;
    Step(PuzzlePieceController::FLASH_SECONDS);
    for (Index at : c.flashed) EXPECT_EQ(Cell(at.x, at.y)->BackgroundImage()->GetColor(), Color::White());
    // Once: moving the block to its place clears the stage without another word.
    MoveBoardBlock(c.wrongBlock, OwnPlace(*Block(c.wrongBlock)));
    EXPECT_EQ(game->State(), GameState::Win);
    EXPECT_EQ(Toast::History().size(), 1u);
  }
}

TEST_F(DragTest, CheckModeRightPlaceFitsTheBlockAndClosesTheTray) {
  Start(GameMode::Check);
  Carry(0, {3, 1});
  Release();
  Settle();
  EXPECT_EQ(accepted, std::vector<int>{0});
  EXPECT_EQ(Record(0), (std::vector<Index>{{3, 1}, {4, 1}}));
  EXPECT_TRUE(OnBoard(0));
  EXPECT_EQ(Cell(3, 1)->Letter(), "다");
  EXPECT_EQ(Cell(4, 1)->Letter(), "라");
  EXPECT_EQ(Cell(4, 1)->FittedPuzzlePiece(), Block(0));
  EXPECT_EQ(Cell(4, 1)->Sprite(), "Board/cell_block");
  Step(PuzzlePieceController::FLASH_SECONDS);  // the finished word's glow
  EXPECT_EQ(Cell(4, 1)->BackgroundImage()->GetColor(), Color::White());
  EXPECT_FALSE(Block(0)->Object().ActiveSelf());  // the board cells show it now
  EXPECT_EQ(Block(0)->Object().Parent()->Name(), "FittedBlocks");
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
  EXPECT_TRUE(pieces->Tray()->isScrollable);
  ASSERT_GE(SoundMgr::Played().size(), 3u);
  // The fit, the check mode's right answer, and the word 가나다라 that it finished.
  EXPECT_EQ(std::vector<std::string>(SoundMgr::Played().end() - 3, SoundMgr::Played().end()),
            (std::vector<std::string>{"blockFit", "checkBlockRight", "wordComplete"}));
  EXPECT_EQ(TrayOrder(), (std::vector<int>{1, 2}));
  EXPECT_NEAR(Block(1)->Rect().anchoredPosition.x, 40.f, 0.01f);
  EXPECT_NEAR(Block(2)->Rect().anchoredPosition.x, 40 + pieces->TrayCellSize() + 20,
              0.01f);  // after the one-column block
  EXPECT_EQ(pieces->Tray()->Content()->Width(), PuzzlePieceController::BASIC_WIDTH);

  // The last tray block solves the stage.
  PlaceFromTray(1);
  EXPECT_EQ(game->State(), GameState::Play);
  PlaceFromTray(2);
  EXPECT_EQ(game->State(), GameState::Win);
  EXPECT_EQ(accepted, (std::vector<int>{0, 1, 2}));
}

TEST_F(DragTest, TheAcceptGlideMovesAtHalfTheScreenWidthPerSecond) {
  Start(GameMode::Check);
  Carry(0, {3, 1});
  MoveTo(fingers[FINGER] + Vec2{30, -30});  // still over the same cells
  const Vec2 start = Block(0)->Rect().WorldPosition();
  const Vec2 end = board->GetCenterPosition(IndexRect(3, 4, 1, 1));
  const float duration = (end - start).Length() / (720 * 0.5f);  // about 0.12 s
  Release();
  EXPECT_EQ(accepted, std::vector<int>{0});
  EXPECT_EQ(Record(0), (std::vector<Index>{{3, 1}, {4, 1}}));  // the record names the place at once
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::Animation);
  // Each frame takes the block its frame time's share of the way.
  const Vec2 before = Block(0)->Rect().WorldPosition();
  Frame();
  EXPECT_TRUE(Near(Block(0)->Rect().WorldPosition() - before, (end - start) * ((1.f / 30) / duration), 0.05f));
  Settle();
  EXPECT_TRUE(OnBoard(0));
  EXPECT_TRUE(Near(Block(0)->Rect().WorldPosition(), end));
}

TEST_F(DragTest, CheckModeWrongPlaceGlidesBackToItsSlotAtTraySize) {
  Start(GameMode::Check);
  Carry(0, {4, 1});  // one column right: its own (4,1) and the unused (5,1)
  Release();
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::Animation);
  EXPECT_TRUE(accepted.empty());
  Step(PuzzlePieceController::SHAKE_SECONDS + 0.2f);  // the refusal's shake, then most of the glide
  EXPECT_TRUE(pieces->Gliding());
  Step(0.15f);
  EXPECT_FALSE(pieces->Gliding());
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
  PuzzlePiece* block = Block(0);
  EXPECT_EQ(block->Object().Parent(), &pieces->Tray()->Content()->Object());
  EXPECT_NEAR(block->Rect().anchoredPosition.x, 40.f, 0.01f);
  EXPECT_NEAR(block->Rect().anchoredPosition.y, 0.f, 0.01f);
  EXPECT_EQ(block->GetWidth(), 2 * pieces->TrayCellSize());
  EXPECT_EQ(Record(0), OffBoard(2));
  EXPECT_EQ(TrayOrder(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Cell(4, 1)->Letter(), "");
  EXPECT_EQ(Cell(5, 1)->BackgroundImage()->GetColor(), Color::White());
  EXPECT_EQ(CountPlayed("blockFit"), 0);
  Step(0.5f);  // the shrink back to tray size has ended too
  EXPECT_FLOAT_EQ(block->Rect().Width(), 2 * pieces->TrayCellSize());
  EXPECT_TRUE(pieces->Tray()->isScrollable);
}

TEST_F(DragTest, NonCheckModeAcceptsAWrongPlaceButTheStageStaysUnsolved) {
  Start(GameMode::NonCheck);
  Carry(0, {4, 1});
  Release();
  Settle();
  EXPECT_EQ(accepted, std::vector<int>{0});
  EXPECT_TRUE(OnBoard(0));
  EXPECT_EQ(Record(0), (std::vector<Index>{{4, 1}, {5, 1}}));
  EXPECT_EQ(Cell(4, 1)->Letter(), "다");
  EXPECT_EQ(Cell(5, 1)->Letter(), "라");
  EXPECT_EQ(CountPlayed("blockFit"), 1);
  EXPECT_EQ(CountPlayed("checkBlockRight"), 0);
  PlaceFromTray(1);
  PlaceFromTray(2);
  EXPECT_TRUE(pieces->NotFitPuzzlePieces().empty());
  EXPECT_FALSE(pieces->CompleteCheck());
  EXPECT_EQ(game->State(), GameState::Play);
}

TEST_F(DragTest, TheJudgementDecidesWhereTheBlockGoesInEachMode) {
  enum class Judged { Non, Wrong, Right };
  struct Case {
    const char* what;
    int block;
    Index topLeft;
    std::vector<int> hiddenCells;  // row-order positions hidden in the snapshot
    bool placeBlock2First;
    Judged judged;
  } cases[] = {
      {"its own cells", 0, {3, 1}, {}, false, Judged::Right},
      {"unused cells outside the words", 0, {5, 1}, {}, false, Judged::Wrong},
      {"another block's free cells", 0, {5, 5}, {}, false, Judged::Wrong},
      {"one cell on a given letter", 0, {6, 5}, {}, false, Judged::Non},
      {"one cell on a hidden cell", 0, {5, 7}, {7 * 10 + 6}, false, Judged::Non},
      {"one cell on another block", 1, {5, 4}, {}, true, Judged::Non},
      {"one cell off the board", 0, {9, 1}, {}, false, Judged::Non},
  };
  for (GameMode mode : {GameMode::Check, GameMode::NonCheck}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (mode == GameMode::Check ? ", check mode" : ", non-check mode"));
      TearDown();
      SetUp();
      accepted.clear();
      auto snapshot = CalmBoard(mode);
      for (int i : c.hiddenCells) (*snapshot->boardStates)[i] = LetterBoardCS::Hide;
      Start(mode, snapshot);
      if (c.placeBlock2First) {
        PlaceFromTray(2);
        accepted.clear();
      }
      Carry(c.block, c.topLeft);
      EXPECT_EQ(pieces->HighlightLetterBoards().empty(), c.judged == Judged::Non);
      Release();
      Settle();
      bool wantAccepted = c.judged == Judged::Right || (c.judged == Judged::Wrong && mode == GameMode::NonCheck);
      EXPECT_EQ(OnBoard(c.block), wantAccepted);
      EXPECT_EQ(accepted.size(), wantAccepted ? 1u : 0u);
      if (wantAccepted) {
        EXPECT_EQ(Record(c.block).front(), c.topLeft);
      } else {
        EXPECT_EQ(Record(c.block), OffBoard(2));
        EXPECT_EQ(Block(c.block)->Object().Parent(), &pieces->Tray()->Content()->Object());
      }
      EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
    }
  }
}

TEST_F(DragTest, CheckModeKeepsAHintMarkedCellsLookUnderAFittedBlock) {
  for (GameMode mode : {GameMode::Check, GameMode::NonCheck}) {
    TearDown();
    SetUp();
    Start(mode);
    Cell(3, 1)->SetShouldFit();
    PlaceFromTray(0);
    EXPECT_EQ(Cell(3, 1)->Sprite(), mode == GameMode::Check ? "Board/cell_hint" : "Board/cell_block");
    EXPECT_EQ(Cell(4, 1)->Sprite(), "Board/cell_block");
  }
}

TEST_F(DragTest, OnlyAnUpwardDragPastTheThresholdLiftsATrayBlock) {
  Launch({test::WideStage(), test::WideStage()});
  StartStage(1, GameMode::Check);
  const float delta = pieces->TouchChangeDeltaY();
  ASSERT_FLOAT_EQ(delta, 17.f);
  struct Case {
    const char* what;
    Vec2 move;
    bool lifts;
    bool scrolls;
  } cases[] = {
      {"up by exactly the threshold", {0, delta}, false, false},
      {"up by a little more", {0, delta + 0.5f}, true, false},
      {"down", {0, -40}, false, false},
      {"sideways", {-60, 0}, false, true},
      {"up and sideways", {-30, 40}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pieces->Tray()->Content()->anchoredPosition.x = 0;
    PuzzlePiece* block = Block(1);
    Vec2 press = Centre(*block);
    Press(press);
    Slide(press + c.move, 3);
    EXPECT_EQ(pieces->TouchPuzzleState, c.lifts ? PuzzleState::Touching : PuzzleState::Down);
    if (c.scrolls) {
      EXPECT_LT(pieces->Tray()->Content()->anchoredPosition.x, -30.f);
    }
    Release();
    Settle();
    Step(1);  // let the tray come to rest
    EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
    EXPECT_EQ(TrayOrder().size(), 10u);
  }
}

TEST_F(DragTest, BlockMoveSoundsOnlyWhenTheTargetsChange) {
  Start(GameMode::Check);
  PuzzlePiece* block = Block(0);
  PressTrayBlock(*block);
  Lift();
  SoundMgr::ClearPlayed();
  struct Move {
    const char* what;
    Index topLeft;
    Vec2 nudge;
    int moves;  // blockMove sounds so far
  } moves[] = {
      {"onto targets", {5, 3}, {0, 0}, 1},  {"within the same targets", {5, 3}, {10, -12}, 1},
      {"one column on", {6, 3}, {0, 0}, 2}, {"one row down", {6, 4}, {0, 0}, 3},
      {"off the board", {9, 4}, {0, 0}, 3}, {"back onto the last targets", {6, 4}, {0, 0}, 4},
  };
  for (const Move& m : moves) {
    MoveTo(DropPoint(*block, m.topLeft) + m.nudge);
    EXPECT_EQ(CountPlayed("blockMove"), m.moves) << m.what;
  }
}

TEST_F(DragTest, HoldingAFittedBlockLiftsItOffTheBoardInTheNonCheckMode) {
  Start(GameMode::NonCheck);
  PlaceFromTray(0);
  SoundMgr::ClearPlayed();
  Vec2 at = CellCentre(4, 1);
  Press(at);
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::Down);
  Step(0.1f);
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::Down);
  EXPECT_EQ(Cell(4, 1)->Letter(), "라");
  Step(0.15f);
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::Touching);
  ASSERT_FALSE(SoundMgr::Played().empty());
  EXPECT_EQ(SoundMgr::Played().front(), "uncheckBlockUp");
  EXPECT_EQ(CountPlayed("blockSelect"), 0);
  EXPECT_FALSE(OnBoard(0));
  EXPECT_FALSE(Cell(3, 1)->HasFittedPuzzlePiece());
  EXPECT_EQ(Cell(3, 1)->Letter(), "");
  EXPECT_EQ(Cell(4, 1)->Sprite(), "Board/cell_normal");
  EXPECT_TRUE(Block(0)->Object().ActiveSelf());
  EXPECT_EQ(Record(0), (std::vector<Index>{{3, 1}, {4, 1}}));  // until the drop
  const float s = board->ScaledCellSize();
  EXPECT_TRUE(Near(Block(0)->Rect().WorldPosition(), {at.x - s, at.y + 2 * s}));
  // Its former cells are free for it again.
  CarryTo(*Block(0), {4, 1});
  EXPECT_EQ(pieces->HighlightLetterBoards(), Cells({{4, 1}, {5, 1}}));
  CarryTo(*Block(0), {3, 1});
  Release();
  Settle();
  EXPECT_TRUE(OnBoard(0));
  EXPECT_EQ(Record(0), (std::vector<Index>{{3, 1}, {4, 1}}));
}

TEST_F(DragTest, ABoardPressThatMovesLiftsAtOnceAndAShortTapLiftsNothing) {
  Start(GameMode::NonCheck);
  PlaceFromTray(0);
  Vec2 at = CellCentre(3, 1);
  // A tap: released before the hold time, without moving.
  Press(at);
  Step(0.1f);
  Release();
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
  Step(0.3f);
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
  EXPECT_TRUE(OnBoard(0));
  EXPECT_EQ(Cell(3, 1)->Letter(), "다");
  EXPECT_EQ(CountPlayed("uncheckBlockUp"), 0);
  // A press that drags lifts without waiting.
  Press(at);
  MoveTo(at + Vec2{0, 15});
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::Touching);
  EXPECT_EQ(CountPlayed("uncheckBlockUp"), 1);
  Step(0.3f);  // the cancelled hold does not lift it a second time
  EXPECT_EQ(CountPlayed("uncheckBlockUp"), 1);
  Release();
  Settle();
}

TEST_F(DragTest, ABlockLiftedOffTheBoardThatCannotGoDownJoinsTheTrayInTheMiddle) {
  Launch({test::WideStage(), test::WideStage()});
  StartStage(1, GameMode::NonCheck);
  PlaceFromTray(0);
  ASSERT_EQ(TrayOrder(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  ASSERT_FLOAT_EQ(pieces->Tray()->Content()->anchoredPosition.x, 0.f);
  Press(CellCentre(0, 0));
  Step(0.3f);
  ASSERT_EQ(pieces->TouchPuzzleState, PuzzleState::Touching);
  CarryTo(*Block(0), {9, 3});  // half off the board
  Release();
  // Slots 132 apart (two cells of 56 and the spacing): the view's centre, 235 from the
  // content's start, lies in the second block's gap: it goes in after it.
  ASSERT_EQ(pieces->TrayCellSize(), 56.f);
  EXPECT_EQ(TrayOrder(), (std::vector<int>{1, 2, 0, 3, 4, 5, 6, 7, 8, 9}));
  Step(0.15f);
  float midway = Block(3)->Rect().anchoredPosition.x;
  EXPECT_GT(midway, 304.f);
  EXPECT_LT(midway, 436.f);
  Settle();
  EXPECT_NEAR(Block(0)->Rect().anchoredPosition.x, 304.f, 0.01f);
  EXPECT_NEAR(Block(3)->Rect().anchoredPosition.x, 436.f, 0.01f);
  EXPECT_EQ(Record(0), OffBoard(2));
  EXPECT_EQ(pieces->Tray()->Content()->Width(), 1400.f);
  EXPECT_FALSE(Cell(0, 0)->HasFittedPuzzlePiece());
}

TEST_F(DragTest, CheckModeTapsOnGivenLettersReachTheListenersAndOthersNothing) {
  Start(GameMode::Check);
  struct Case {
    const char* what;
    Index cell;
    bool heard;
  } cases[] = {
      {"a given letter", {1, 1}, true},
      {"an empty word cell", {3, 1}, false},
      {"a cell outside the words", {0, 0}, false},
  };
  for (const Case& c : cases) {
    touched.clear();
    Press(CellCentre(c.cell.x, c.cell.y));
    EXPECT_EQ(pieces->TouchPuzzleState, c.heard ? PuzzleState::Down : PuzzleState::None) << c.what;
    Release();
    EXPECT_EQ(touched, c.heard ? Cells({c.cell}) : std::vector<LetterBoard*>{}) << c.what;
    EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None) << c.what;
  }
  // Nothing on the board lifts in the check mode.
  PlaceFromTray(0);
  Press(CellCentre(3, 1));
  Step(0.3f);
  MoveTo(CellCentre(3, 1) + Vec2{0, 30});
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::Down);
  Release();
  EXPECT_TRUE(OnBoard(0));
  EXPECT_EQ(touched, Cells({{3, 1}}));
}

TEST_F(DragTest, APausedDragIsDroppedWhereTheBlockIs) {
  struct Case {
    Index topLeft;
    bool onBoard;
  } cases[] = {{{3, 1}, true}, {{9, 1}, false}, {{4, 1}, false}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Start(GameMode::Check);
    Carry(0, c.topLeft);
    engine->Pause(true);
    Frame();
    Settle();
    engine->Pause(false);
    EXPECT_EQ(OnBoard(0), c.onBoard) << c.topLeft.x;
    EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
    EXPECT_TRUE(pieces->Tray()->isScrollable);
    Release();  // the finger that is still down changes nothing now
    Settle();
    EXPECT_EQ(OnBoard(0), c.onBoard);
    PlaceFromTray(1);  // and play goes on
    EXPECT_TRUE(OnBoard(1));
  }
}

TEST_F(DragTest, ACancelledTouchReturnsTheHeldBlockAndNeverFitsIt) {
  // Over its own place a release would fit the block; a cancel there sends it home.
  Start(GameMode::Check);
  Carry(0, {3, 1});
  ASSERT_EQ(pieces->HighlightLetterBoards(), Cells({{3, 1}, {4, 1}}));
  Input::PushPointerCancel(FINGER);
  Frame();
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::Animation);
  Settle();
  EXPECT_TRUE(accepted.empty());
  EXPECT_FALSE(OnBoard(0));
  EXPECT_EQ(Record(0), OffBoard(2));
  EXPECT_EQ(TrayOrder(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Cell(3, 1)->Letter(), "");
  EXPECT_EQ(Cell(3, 1)->BackgroundImage()->GetColor(), Color::White());
  EXPECT_EQ(CountPlayed("blockFit"), 0);
  EXPECT_TRUE(pieces->Tray()->isScrollable);
  PlaceFromTray(0);  // and play goes on
  EXPECT_TRUE(OnBoard(0));
}

TEST_F(DragTest, ACancelledPressIsNoTapAndLiftsNothing) {
  Start(GameMode::NonCheck);
  PlaceFromTray(0);
  // A press on a fitted block, cancelled before the hold time: no tap, no lift later.
  const int taps = CountPlayed("button1");
  Press(CellCentre(3, 1));
  Input::PushPointerCancel(FINGER);
  Frame();
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
  EXPECT_EQ(CountPlayed("button1"), taps);
  Step(0.3f);
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
  EXPECT_TRUE(OnBoard(0));
  EXPECT_EQ(CountPlayed("uncheckBlockUp"), 0);
  // A block lifted off the board and cancelled over free cells, where a release would put
  // it down, goes to the tray like any block sent back.
  Press(CellCentre(3, 1));
  MoveTo(CellCentre(3, 1) + Vec2{0, 15});
  ASSERT_EQ(pieces->TouchPuzzleState, PuzzleState::Touching);
  CarryTo(*Block(0), {5, 3});
  ASSERT_EQ(pieces->HighlightLetterBoards(), Cells({{5, 3}, {6, 3}}));
  Input::PushPointerCancel(FINGER);
  Frame();
  Settle();
  EXPECT_FALSE(OnBoard(0));
  EXPECT_EQ(Record(0), OffBoard(2));
  EXPECT_EQ(Cell(3, 1)->Letter(), "");
  EXPECT_EQ(Cell(5, 3)->Letter(), "");
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
}

TEST_F(DragTest, ASecondFingerDuringATrayDragIsIgnored) {
  Start(GameMode::Check);
  Carry(0, {3, 1});
  // On another tray block, and on a given letter of the board.
  Press(Centre(*Block(2)), 2);
  MoveTo(Centre(*Block(2)) + Vec2{0, 60}, 2);
  Release(2);
  Press(CellCentre(1, 1), 2);
  Release(2);
  EXPECT_EQ(pieces->TouchingBlock(), Block(0));
  EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::Touching);
  EXPECT_TRUE(touched.empty());
  EXPECT_TRUE(Block(2)->Object().Parent() == &pieces->Tray()->Content()->Object());
  Release();
  Settle();
  EXPECT_TRUE(OnBoard(0));
  EXPECT_FALSE(OnBoard(2));
}

TEST_F(DragTest, ASecondFingerOnTheBoardDoesNotSwallowTheFirstFingersRelease) {
  struct Case {
    GameMode mode;
    Index firstCell;
  } cases[] = {{GameMode::NonCheck, {3, 1}}, {GameMode::Check, {1, 1}}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Start(c.mode);
    PlaceFromTray(0);
    touched.clear();
    Press(CellCentre(c.firstCell.x, c.firstCell.y));
    Step(0.3f);  // the non-check mode lifts the block now
    Press(CellCentre(2, 0), 2);
    Release(2);
    EXPECT_TRUE(touched.empty());
    if (c.mode == GameMode::NonCheck) CarryTo(*Block(0), {3, 1});
    Release();
    Settle();
    EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
    EXPECT_TRUE(OnBoard(0));
    if (c.mode == GameMode::Check) {
      EXPECT_EQ(touched, Cells({c.firstCell}));
    }
    PlaceFromTray(1);  // the controller takes new presses again
    EXPECT_TRUE(OnBoard(1));
  }
}

TEST_F(DragTest, RestartingTheStageDuringAGlideLeavesNothingActingOnTheOldBlocks) {
  struct Case {
    const char* what;
    GameMode mode;
    Index topLeft;
    Vec2 nudge;
    bool fromBoard;
    bool onBoardAfter;  // the accept glide names the new place at once
  } cases[] = {
      {"return glide", GameMode::Check, {4, 1}, {0, 0}, false, false},
      {"accept glide", GameMode::Check, {3, 1}, {30, -30}, false, true},
      {"return glide off the board", GameMode::NonCheck, {9, 2}, {0, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Start(c.mode);
    if (c.fromBoard) {
      PlaceFromTray(0);
      Press(CellCentre(3, 1));
      Step(0.3f);
    } else {
      PressTrayBlock(*Block(0));
      Lift();
    }
    CarryTo(*Block(0), c.topLeft);
    MoveTo(fingers[FINGER] + c.nudge);
    Release();
    ASSERT_TRUE(pieces->Gliding());
    Ref<PuzzlePiece> old = Block(0)->Handle<PuzzlePiece>();
    MonoSingleton<ScreenMgr>::Instance()->RestartScreen(true, nullptr, false, 0);
    Step(1);
    EXPECT_FALSE(old);
    EXPECT_FALSE(pieces->Gliding());
    EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
    EXPECT_EQ(pieces->NotFitPuzzlePieces().size() + pieces->FitPuzzlePieces().size(), 3u);
    EXPECT_EQ(OnBoard(0), c.onBoardAfter);
    PlaceFromTray(1);
    EXPECT_TRUE(OnBoard(1));
  }
}

TEST_F(DragTest, RestartingTheStageWhileABlockIsHeldForgetsIt) {
  struct Case {
    const char* what;
    bool fromBoard;
  } cases[] = {{"lifted from the tray", false}, {"lifted off the board", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Start(GameMode::NonCheck);
    PlaceFromTray(0);
    if (c.fromBoard) {
      Press(CellCentre(3, 1));
      Step(0.3f);
    } else {
      PressTrayBlock(*Block(1));
      Lift();
    }
    ASSERT_EQ(pieces->TouchPuzzleState, PuzzleState::Touching);
    MonoSingleton<ScreenMgr>::Instance()->RestartScreen(true, nullptr, false, 0);
    Frame();
    // The finger still down moves and lifts: nothing follows it now.
    MoveTo({300, 600});
    Release();
    Settle();
    EXPECT_EQ(pieces->TouchPuzzleState, PuzzleState::None);
    EXPECT_EQ(pieces->NotFitPuzzlePieces().size() + pieces->FitPuzzlePieces().size(), 3u);
    EXPECT_TRUE(OnBoard(0));  // a held block's record keeps its cells until it is dropped
    PlaceFromTray(2);
    EXPECT_TRUE(OnBoard(2));
  }
}

}  // namespace
}  // namespace wb
