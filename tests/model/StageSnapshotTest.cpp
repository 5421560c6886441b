#include <functional>

#include <gtest/gtest.h>

#include "model/StageRules.h"
#include "model/StageSnapshot.h"
#include "model/TextGrid.h"

namespace wb::model {
namespace {

using testing::StageFromText;

// Across: 가나다 (0), 마사바 (1); down: 다라바 (2). Block a is 가나, block b is 마.
const std::vector<std::string> SMALL = {
    "가a 나a 다 . .",
    ". . 라 . .",
    "마b 사 바 . .",
};

const Index TRAY = PuzzleFitData::NOT_ON_BOARD;

TEST(StageSnapshotTest, APlayedStageComesBackAsItWasLeft) {
  Stage played = StageFromText(SMALL, GameMode::NonCheck);
  played = Place(played, 0, {3, 0});
  played.blocks[0].fit.boardStates[1] = LetterBoardCS::Hint;
  played.At({2, 1}).mark = LetterBoardCS::Hint;
  played = Hide(played, {{9, 8}});
  played.elapsed = 12.5f;

  const SaveData snapshot = ToSnapshot(played);
  ASSERT_TRUE(snapshot.boardStates && snapshot.puzzleFitDatas);
  ASSERT_EQ(snapshot.boardStates->size(), 90u);
  EXPECT_EQ((*snapshot.boardStates)[1 * 10 + 2], LetterBoardCS::Hint);
  EXPECT_EQ((*snapshot.boardStates)[8 * 10 + 9], LetterBoardCS::Hide);
  EXPECT_EQ(snapshot.gameMode, GameMode::NonCheck);
  EXPECT_EQ(snapshot.elapsedTime, 12.5f);
  ASSERT_EQ(snapshot.puzzleFitDatas->size(), 2u);
  EXPECT_EQ((*snapshot.puzzleFitDatas)[1], PuzzleFitData::BasicData(1, 1));

  std::vector<std::string> warnings;
  const Stage resumed = FromSnapshot(StageFromText(SMALL), snapshot, &warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(resumed.mode, GameMode::NonCheck);
  EXPECT_EQ(resumed.elapsed, 12.5f);
  EXPECT_EQ(resumed.blocks[0].fit, played.blocks[0].fit);
  EXPECT_EQ(resumed.blocks[1].fit, played.blocks[1].fit);
  EXPECT_EQ(ToSnapshot(resumed), snapshot);
}

TEST(StageSnapshotTest, ASnapshotWithoutListsLeavesTheFreshStage) {
  SaveData snapshot;
  snapshot.elapsedTime = 3;
  std::vector<std::string> warnings;
  const Stage fresh = StageFromText(SMALL);
  const Stage resumed = FromSnapshot(fresh, snapshot, &warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(resumed.blocks[0].fit, fresh.blocks[0].fit);
  EXPECT_EQ(resumed.At({9, 8}).mark, LetterBoardCS::None);
  EXPECT_EQ(resumed.elapsed, 3.f);
}

struct RepairCase {
  const char* what;
  GameMode mode;
  std::function<void(std::vector<PuzzleFitData>&)> damage;
  std::vector<Index> block0, block1;  // where each block ends up
  const char* warning;                // part of the one warning, or "" for none
};

TEST(StageSnapshotTest, PlacesThatDoNotFitTheStageStartInTheTray) {
  const std::vector<Index> aHome{{0, 0}, {1, 0}}, aWrong{{3, 0}, {4, 0}}, bHome{{0, 2}};
  const RepairCase cases[] = {
      {"both right", GameMode::Check, [](auto&) {}, aHome, bHome, ""},
      {"a wrong place in the non-check mode", GameMode::NonCheck, [&](auto& r) { r[0].boardIndices = aWrong; }, aWrong,
       bHome, ""},
      {"a wrong place in the check mode",
       GameMode::Check,
       [&](auto& r) { r[0].boardIndices = aWrong; },
       {TRAY, TRAY},
       bHome,
       "blocks 0 do not fit"},
      {"partly off the board",
       GameMode::NonCheck,
       [](auto& r) {
         r[0].boardIndices = {{3, 0}, TRAY};
       },
       {TRAY, TRAY},
       bHome,
       "blocks 0 do not fit"},
      {"off the grid",
       GameMode::NonCheck,
       [](auto& r) {
         r[1].boardIndices = {{10, 0}};
       },
       aHome,
       {TRAY},
       "blocks 1 do not fit"},
      {"one cell twice",
       GameMode::NonCheck,
       [](auto& r) {
         r[0].boardIndices = {{3, 0}, {3, 0}};
       },
       {TRAY, TRAY},
       bHome,
       "blocks 0 do not fit"},
      {"two blocks on one cell",
       GameMode::NonCheck,
       [](auto& r) {
         r[1].boardIndices = {{1, 0}};
       },
       aHome,
       {TRAY},
       "blocks 1 do not fit"},
      {"a mark list of another length",
       GameMode::Check,
       [](auto& r) { r[0].boardStates.pop_back(); },
       {TRAY, TRAY},
       bHome,
       "blocks 0 do not fit"},
      {"one record too few",
       GameMode::Check,
       [](auto& r) { r.pop_back(); },
       aHome,
       {TRAY},
       "1 block records for 2 blocks"},
      {"one record too many", GameMode::Check, [](auto& r) { r.push_back(r[0]); }, aHome, bHome,
       "3 block records for 2 blocks"},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.what);
    Stage solved = StageFromText(SMALL, GameMode::NonCheck);
    solved = Place(Place(solved, 0, {0, 0}), 1, {0, 2});
    SaveData snapshot = ToSnapshot(solved);
    snapshot.undoSteps.reset();  // the moves have a test of their own
    snapshot.gameMode = c.mode;
    c.damage(*snapshot.puzzleFitDatas);

    std::vector<std::string> warnings;
    const Stage resumed = FromSnapshot(StageFromText(SMALL), snapshot, &warnings);
    EXPECT_EQ(resumed.blocks[0].fit.boardIndices, c.block0);
    EXPECT_EQ(resumed.blocks[1].fit.boardIndices, c.block1);
    if (*c.warning) {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    } else {
      EXPECT_TRUE(warnings.empty());
    }
    // Every record, kept or made afresh, has one mark per cell for the next save.
    for (const Block& block : resumed.blocks) EXPECT_EQ(block.fit.boardStates.size(), block.home.size());
  }
}

TEST(StageSnapshotTest, TheMovesComeBackOnlyWhenTheyStillFit) {
  Stage played = StageFromText(SMALL, GameMode::NonCheck);
  played = Place(played, 0, {3, 0});
  played = Place(played, 1, {0, 0});
  const SaveData snapshot = ToSnapshot(played);
  ASSERT_TRUE(snapshot.undoSteps);
  EXPECT_EQ(snapshot.undoSteps->size(), 2u);
  EXPECT_FALSE(ToSnapshot(StageFromText(SMALL)).undoSteps);  // no moves, no member

  struct Case {
    const char* what;
    std::function<void(SaveData&)> damage;
    bool kept;
  };
  const Case cases[] = {
      {"as saved", [](SaveData&) {}, true},
      {"a move of a block the stage lacks", [](SaveData& s) { (*s.undoSteps)[0].block = 5; }, false},
      {"a move with a cell too few", [](SaveData& s) { (*s.undoSteps)[1].place.pop_back(); }, false},
      {"a move off the grid",
       [](SaveData& s) {
         (*s.undoSteps)[0].place[0] = {10, 0};
       },
       false},
      {"a place repaired",
       [](SaveData& s) {
         (*s.puzzleFitDatas)[0].boardIndices = {{3, 0}, {3, 0}};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData damaged = snapshot;
    c.damage(damaged);
    std::vector<std::string> warnings;
    Stage resumed = FromSnapshot(StageFromText(SMALL), damaged, &warnings);
    EXPECT_EQ(CanUndo(resumed), c.kept);
    if (c.kept) {
      EXPECT_TRUE(warnings.empty());
      resumed = Undo(Undo(resumed));
      EXPECT_FALSE(resumed.blocks[0].fit.IsFitted());
      EXPECT_FALSE(resumed.blocks[1].fit.IsFitted());
    } else {
      ASSERT_FALSE(warnings.empty());
      EXPECT_NE(warnings.back().find("can no longer be taken back"), std::string::npos);
    }
  }
}

TEST(StageSnapshotTest, MarksACellCannotCarryAreDroppedWithOneWarning) {
  std::vector<LetterBoardCS> marks(91, LetterBoardCS::None);
  marks[CellNumber({2, 1})] = LetterBoardCS::Hide;  // a word cell
  marks[CellNumber({0, 0})] = LetterBoardCS::Hide;  // a cell a block fills
  marks[CellNumber({9, 8})] = LetterBoardCS::Hint;  // no word there
  marks[CellNumber({8, 8})] = LetterBoardCS::Hide;  // kept
  marks[CellNumber({1, 2})] = LetterBoardCS::Hint;  // kept
  marks[90] = LetterBoardCS::Hint;                  // past the grid: not read
  SaveData snapshot;
  snapshot.boardStates = marks;

  std::vector<std::string> warnings;
  const Stage resumed = FromSnapshot(StageFromText(SMALL), snapshot, &warnings);
  EXPECT_EQ(resumed.At({2, 1}).mark, LetterBoardCS::None);
  EXPECT_EQ(resumed.At({0, 0}).mark, LetterBoardCS::None);
  EXPECT_EQ(resumed.At({9, 8}).mark, LetterBoardCS::None);
  EXPECT_EQ(resumed.At({8, 8}).mark, LetterBoardCS::Hide);
  EXPECT_EQ(resumed.At({1, 2}).mark, LetterBoardCS::Hint);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("marks 3 cells"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace wb::model
