#include <gtest/gtest.h>

#include "model/StageRules.h"
#include "model/TextGrid.h"

namespace wb::model {
namespace {

using testing::ScriptedRandom;
using testing::StageFromText;

// One across word over columns 2 to 5 of row 0, one down word over rows 0 to 3 of column 4.
const std::vector<std::string> CROSS = {
    ". . 가 나 다a 라",
    ". . . . 마a",
    ". . . . 바",
    ". . . . 사b",
};

// Across: 가나다 (0), 마사바 (1); down: 다라바 (2). Block a is 가나, block b is 마.
const std::vector<std::string> SMALL = {
    "가a 나a 다 . .",
    ". . 라 . .",
    "마b 사 바 . .",
};

TEST(StageModelTest, WordsGiveEachCellItsKindAndItsWords) {
  const Stage stage = StageFromText(CROSS);
  struct Case {
    Index at;
    CellKind kind;
    int across, down;
    const char* letter;
  };
  const Case cases[] = {
      {{4, 0}, CellKind::ToFill, 0, 1, "다"},  {{2, 0}, CellKind::Given, 0, -1, "가"},
      {{4, 3}, CellKind::ToFill, -1, 1, "사"}, {{4, 2}, CellKind::Given, -1, 1, "바"},
      {{7, 7}, CellKind::Unused, -1, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cell " << c.at.x << "," << c.at.y);
    const Cell& cell = stage.At(c.at);
    EXPECT_EQ(cell.kind, c.kind);
    EXPECT_EQ(cell.across, c.across);
    EXPECT_EQ(cell.down, c.down);
    EXPECT_EQ(cell.letter, c.letter);
  }
  ASSERT_EQ(stage.words.size(), 2u);
  EXPECT_EQ(stage.words[0].direction, Direction::Across);
  EXPECT_EQ(stage.words[1].direction, Direction::Down);
  ASSERT_EQ(stage.blocks.size(), 2u);
  EXPECT_EQ(stage.blocks[0].home, (std::vector<Index>{{4, 0}, {4, 1}}));
  EXPECT_EQ(stage.blocks[0].letters, (std::vector<std::string>{"다", "마"}));
  EXPECT_FALSE(stage.blocks[0].fit.IsFitted());
}

TEST(StageModelTest, TheFirstTwoCellsDecideAWordsDirectionAndTheLaterWordKeepsACrossing) {
  MapData bent{"", "", {{3, 1, "가"}, {3, 2, "나"}, {4, 2, "다"}}};
  MapData across{"", "", {{2, 2, "라"}, {3, 2, "마"}}};
  MapData tooShort{"", "", {{8, 8, "바"}}};
  MapData offTheGrid{"", "", {{8, 5, "사"}, {9, 5, "아"}, {10, 5, "자"}}};
  const Stage stage = MakeStage({bent, across, tooShort, offTheGrid}, {}, GameMode::Check);
  ASSERT_EQ(stage.words.size(), 4u);
  EXPECT_EQ(stage.words[0].direction, Direction::Down);
  EXPECT_EQ(stage.At({4, 2}).down, 0);
  EXPECT_EQ(stage.At({3, 2}).letter, "마");
  EXPECT_EQ(stage.At({3, 2}).across, 1);
  EXPECT_EQ(stage.At({3, 2}).down, 0);
  EXPECT_EQ(stage.At({8, 8}).kind, CellKind::Unused);
  // The cells written before the word ran off the grid stay; the word keeps its number.
  EXPECT_EQ(stage.At({9, 5}).across, 3);
  EXPECT_EQ(stage.words[3].cells.size(), 2u);
}

TEST(StageModelTest, WordExtentsReachToTheFirstUnusedCellEachWay) {
  const Stage stage = StageFromText(CROSS);
  EXPECT_EQ(WordExtents(stage, {4, 0}), IndexRect(2, 5, 0, 3));
  EXPECT_EQ(WordExtents(stage, {7, 7}), IndexRect(7, 7, 7, 7));
  EXPECT_EQ(WordExtents(stage, {2, 0}), IndexRect(2, 5, 0, 0));
  EXPECT_EQ(WordRun(stage, {4, 0}, Direction::Across), (std::vector<Index>{{4, 0}, {3, 0}, {2, 0}, {5, 0}}));
}

TEST(StageModelTest, WordAtPrefersTheAskedDirection) {
  const Stage stage = StageFromText(CROSS);
  EXPECT_EQ(WordAt(stage, {4, 0}, Direction::Across), 0);
  EXPECT_EQ(WordAt(stage, {4, 0}, Direction::Down), 1);
  EXPECT_EQ(WordAt(stage, {2, 0}, Direction::Down), 0);
  EXPECT_EQ(WordAt(stage, {7, 7}, Direction::Across), std::nullopt);
  EXPECT_EQ(WordAt(stage, {10, 0}, Direction::Across), std::nullopt);
}

struct JudgeCase {
  const char* what;
  std::vector<std::pair<int, Index>> placed;  // blocks laid first (block, top left)
  std::vector<Index> hidden;
  int block;
  Index topLeft;
  Verdict expected;
};

TEST(StageModelTest, JudgeLooksAtEveryCellTheBlockWouldTake) {
  const JudgeCase cases[] = {
      {"its own place", {}, {}, 0, {0, 0}, Verdict::Right},
      {"free unused cells", {}, {}, 0, {3, 0}, Verdict::Wrong},
      {"another block's empty cell", {}, {}, 1, {0, 0}, Verdict::Wrong},
      {"over a given letter", {}, {}, 0, {1, 0}, Verdict::NoRoom},
      {"off the right edge", {}, {}, 0, {9, 0}, Verdict::NoRoom},
      {"off the left edge", {}, {}, 0, {-1, 0}, Verdict::NoRoom},
      {"off the bottom", {}, {}, 1, {0, 9}, Verdict::NoRoom},
      {"over a vanished cell", {}, {{4, 0}}, 0, {3, 0}, Verdict::NoRoom},
      {"over another block", {{0, {0, 0}}}, {}, 1, {0, 0}, Verdict::NoRoom},
      {"where it lies already", {{0, {0, 0}}}, {}, 0, {0, 0}, Verdict::Right},
      {"no such block", {}, {}, 2, {0, 0}, Verdict::NoRoom},
  };
  for (const JudgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Stage stage = StageFromText(SMALL, GameMode::NonCheck);
    for (auto [block, at] : c.placed) stage = Place(stage, block, at);
    stage = Hide(stage, c.hidden);
    EXPECT_EQ(Judge(stage, c.block, c.topLeft), c.expected);
  }
}

TEST(StageModelTest, TheCheckModeTakesABlockOnlyAtItsOwnPlace) {
  struct Case {
    GameMode mode;
    Index topLeft;
    bool laid;
  };
  const Case cases[] = {
      {GameMode::Check, {0, 0}, true},    {GameMode::Check, {3, 0}, false},    {GameMode::NonCheck, {0, 0}, true},
      {GameMode::NonCheck, {3, 0}, true}, {GameMode::NonCheck, {1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " at " << c.topLeft.x);
    const Stage before = StageFromText(SMALL, c.mode);
    const Stage after = Place(before, 0, c.topLeft);
    EXPECT_EQ(after.blocks[0].fit.IsFitted(), c.laid);
    EXPECT_EQ(after.undo.size(), c.laid ? 1u : 0u);
    if (c.laid) {
      EXPECT_EQ(after.blocks[0].fit.boardIndices, TargetCells(before, 0, c.topLeft));
    }
  }
}

TEST(StageModelTest, UndoTakesMovesBackOneByOneToTheStart) {
  const Stage start = StageFromText(SMALL, GameMode::NonCheck);
  Stage stage = Place(start, 0, {3, 0});  // wrong place
  stage = Lift(stage, 0);
  stage = Place(stage, 0, {0, 0});  // right place
  stage = Place(stage, 1, {0, 2});
  ASSERT_TRUE(Solved(stage));
  ASSERT_EQ(stage.undo.size(), 4u);

  stage = Undo(stage);
  EXPECT_FALSE(stage.blocks[1].fit.IsFitted());
  EXPECT_EQ(stage.blocks[0].fit.boardIndices, (std::vector<Index>{{0, 0}, {1, 0}}));
  stage = Undo(stage);
  EXPECT_FALSE(stage.blocks[0].fit.IsFitted());
  stage = Undo(stage);
  EXPECT_EQ(stage.blocks[0].fit.boardIndices, (std::vector<Index>{{3, 0}, {4, 0}}));
  stage = Undo(stage);
  EXPECT_EQ(stage.blocks[0].fit, start.blocks[0].fit);
  EXPECT_FALSE(CanUndo(stage));
  // Nothing left to take back: the stage stays as it is.
  const Stage again = Undo(stage);
  EXPECT_EQ(again.blocks[0].fit, stage.blocks[0].fit);
}

TEST(StageModelTest, LiftingABlockInTheTrayIsNoMove) {
  const Stage stage = Lift(StageFromText(SMALL), 0);
  EXPECT_TRUE(stage.undo.empty());
}

TEST(StageModelTest, UndoPassesOverAPlaceThatVanishedSince) {
  Stage stage = StageFromText(SMALL, GameMode::NonCheck);
  stage = Place(stage, 1, {0, 0});  // block b on a's first cell
  stage = Place(stage, 0, {3, 0});  // block a on the free cells right of the word
  stage = Lift(stage, 0);
  stage = Hide(stage, {{4, 0}});  // the bomb takes one of a's earlier cells
  stage = Undo(stage);            // a cannot go back there: b's move is taken back instead
  EXPECT_FALSE(stage.blocks[0].fit.IsFitted());
  EXPECT_FALSE(stage.blocks[1].fit.IsFitted());
  EXPECT_FALSE(CanUndo(stage));
}

TEST(StageModelTest, ACellIsCompleteGivenHintedOrUnderARightBlock) {
  Stage stage = StageFromText(CROSS, GameMode::NonCheck);
  EXPECT_TRUE(CellComplete(stage, {2, 0}));
  EXPECT_FALSE(CellComplete(stage, {4, 0}));
  EXPECT_FALSE(WordComplete(stage, 0));
  EXPECT_FALSE(RunComplete(stage, {2, 0}, Direction::Across));

  stage.At({4, 3}).mark = LetterBoardCS::Hint;
  EXPECT_TRUE(CellComplete(stage, {4, 3}));

  // Block a is 다/마 down column 4; laid one column right it lies wrong and completes nothing.
  Stage wrong = Place(stage, 0, {5, 1});
  ASSERT_TRUE(wrong.blocks[0].fit.IsFitted());
  EXPECT_FALSE(CellComplete(wrong, {5, 1}));
  EXPECT_FALSE(WordComplete(wrong, 0));

  stage = Place(stage, 0, {4, 0});
  EXPECT_TRUE(WordComplete(stage, 0));
  EXPECT_TRUE(WordComplete(stage, 1));
  EXPECT_TRUE(RunComplete(stage, {4, 0}, Direction::Down));
  EXPECT_FALSE(Solved(stage));  // block b still waits in the tray (a hint is no block)
  stage = Place(stage, 1, {4, 3});
  EXPECT_TRUE(Solved(stage));
}

TEST(StageModelTest, AMoveTellsWhichWordsItFinishedAndAFullBoardWhichItSpoils) {
  // CROSS: block a (다/마) crosses both words; block b (사) ends the down word.
  struct Case {
    const char* what;
    Index aAt, bAt;                // where blocks a and b lie after the moves; {-1,-1}: in the tray
    std::vector<int> finishedByB;  // the words the move of block b finished
    bool allPlaced;
    std::vector<int> unfinished;
  } cases[] = {
      {"a right, b in the tray", {4, 0}, {-1, -1}, {}, false, {1}},
      {"a right, b right", {4, 0}, {4, 3}, {1}, true, {}},
      {"a wrong, b right", {6, 1}, {4, 3}, {}, true, {0, 1}},
      {"a in the tray, b right", {-1, -1}, {4, 3}, {}, false, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage stage = StageFromText(CROSS, GameMode::NonCheck);
    if (c.aAt.x >= 0) stage = Place(stage, 0, c.aAt);
    const Stage before = stage;
    if (c.bAt.x >= 0) stage = Place(stage, 1, c.bAt);
    EXPECT_EQ(NewlyCompleteWords(before, stage), c.finishedByB);
    EXPECT_EQ(AllPlaced(stage), c.allPlaced);
    EXPECT_EQ(UnfinishedWords(stage), c.unfinished);
  }
  // Finishing the crossing cell finishes both of its words in one move.
  const Stage empty = StageFromText(CROSS, GameMode::NonCheck);
  Stage both = Place(Place(empty, 1, {4, 3}), 0, {4, 0});
  EXPECT_EQ(NewlyCompleteWords(Place(empty, 1, {4, 3}), both), (std::vector<int>{0, 1}));
}

TEST(StageModelTest, ABoughtMeaningIsTheWordsInEveryCellAndEitherMode) {
  // CROSS: the across word 0 has given 가 나 라 and block a's 다; the down word 1 has block
  // a's 마, the given 바 and block b's 사.
  struct Case {
    GameMode mode;
    Index aAt;  // where block a lies before the purchase; {-1,-1}: in the tray
    bool knownBefore;
  } cases[] = {
      {GameMode::Check, {-1, -1}, false},
      {GameMode::Check, {4, 0}, true},      // complete: the check mode tells it
      {GameMode::NonCheck, {4, 0}, false},  // complete, but this mode would give that away
      {GameMode::NonCheck, {6, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.mode == GameMode::Check ? "check" : "non-check") << ", a at " << c.aAt.x);
    Stage stage = StageFromText(CROSS, c.mode);
    if (c.aAt.x >= 0) stage = Place(stage, 0, c.aAt);
    EXPECT_EQ(MeaningKnown(stage, 0), c.knownBefore);
    stage = BuyMeaning(stage, 0);
    EXPECT_TRUE(MeaningKnown(stage, 0));
    // The crossing word shares a cell, not the purchase.
    EXPECT_FALSE(MeaningKnown(stage, 1));
    if (c.mode == GameMode::NonCheck) {
      // The mark is on block a's cell 다, the one that belongs in the word, wherever it lies.
      EXPECT_EQ(stage.blocks[0].fit.boardStates[0], LetterBoardCS::Hint);
      EXPECT_EQ(stage.blocks[0].fit.boardStates[1], LetterBoardCS::None);
      EXPECT_EQ(stage.At({4, 0}).mark, LetterBoardCS::None);
      EXPECT_TRUE(MeaningKnown(Lift(stage, 0), 0));
    }
  }
}

TEST(StageModelTest, FreshPlaysHideAShareOfTheFreeCells) {
  struct Case {
    int freeCells;
    int hidden;
  };
  for (Case c : {Case{20, 7}, Case{2, 0}, Case{3, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.freeCells);
    // A stage whose only free cells are the first `freeCells` of the grid: all the others
    // are given letters of long words.
    std::vector<std::string> rows;
    int n = 0;
    for (int y = 0; y < GRID_HEIGHT; ++y) {
      std::string row;
      for (int x = 0; x < GRID_WIDTH; ++x, ++n) row += n < c.freeCells ? ". " : "가 ";
      rows.push_back(row);
    }
    const Stage stage = StageFromText(rows);
    ASSERT_EQ(static_cast<int>(FreeCells(stage).size()), c.freeCells);
    ScriptedRandom random({});
    const std::vector<Index> hidden = StartHideCells(stage, random.Source());
    EXPECT_EQ(static_cast<int>(hidden.size()), c.hidden);
    EXPECT_EQ(random.draws, c.hidden);
  }
}

TEST(StageModelTest, FreeCellsLeaveOutCoveredAndMarkedCells) {
  Stage stage = StageFromText(SMALL, GameMode::NonCheck);
  const std::size_t all = FreeCells(stage).size();
  stage = Place(stage, 0, {3, 0});
  stage = Hide(stage, {{9, 8}});
  const std::vector<Index> free = FreeCells(stage);
  EXPECT_EQ(free.size(), all - 3);
  for (Index at : {Index{3, 0}, Index{4, 0}, Index{9, 8}})
    EXPECT_EQ(std::find(free.begin(), free.end(), at), free.end());
}

TEST(StageModelTest, TheBombTakesFiveFreeCellsFromTheShuffledList) {
  std::vector<std::string> rows(GRID_HEIGHT, "가 가 가 가 가 가 가 가 가 가");
  rows[8] = "가 가 가 . . . . . . .";  // seven free cells: (3,8) to (9,8)
  const Stage stage = StageFromText(rows);
  // Each draw answers the lowest index: every cell swaps with the first, from the end.
  ScriptedRandom lowest({});
  const std::vector<Index> cells = BombCells(stage, lowest.Source());
  EXPECT_EQ(lowest.draws, 6);
  EXPECT_EQ(cells, (std::vector<Index>{{4, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 8}}));

  rows[8] = "가 가 가 가 가 가 . . . .";  // four free cells: not enough
  ScriptedRandom none({});
  EXPECT_TRUE(BombCells(StageFromText(rows), none.Source()).empty());
  EXPECT_EQ(none.draws, 0);
}

TEST(StageModelTest, CellsCarryOnlyTheMarksTheirKindAllows) {
  struct Case {
    CellKind kind;
    LetterBoardCS mark;
    bool held;
  };
  const Case cases[] = {
      {CellKind::Unused, LetterBoardCS::Hide, true},  {CellKind::Given, LetterBoardCS::Hide, false},
      {CellKind::ToFill, LetterBoardCS::Hide, false}, {CellKind::Unused, LetterBoardCS::Hint, false},
      {CellKind::Given, LetterBoardCS::Hint, true},   {CellKind::ToFill, LetterBoardCS::Hint, true},
      {CellKind::Unused, LetterBoardCS::None, true},
  };
  for (const Case& c : cases) {
    Cell cell;
    cell.kind = c.kind;
    EXPECT_EQ(CanHold(cell, c.mark), c.held) << static_cast<int>(c.kind) << " " << static_cast<int>(c.mark);
  }
}

}  // namespace
}  // namespace wb::model
