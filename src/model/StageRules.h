#pragma once
// The rules of a stage as plain functions over its value: where a block may go, what a move
// does, when a word and the stage are complete, and which cells vanish. Nothing here draws,
// plays a sound or reads the clock; a random choice takes its source as an argument.
#include <functional>
#include <optional>
#include <vector>

#include "content/MapData.h"
#include "content/PuzzlePieceData.h"
#include "model/Stage.h"

namespace wb::model {

/// A uniform integer in [minInclusive, maxExclusive), minInclusive when the range is empty.
using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;

/// The judgement of a block held over the grid. The numbers are those of the drag's state.
enum class Verdict {
  NoRoom = 0,  // some cell would lie off the grid or on a cell that cannot take it
  Wrong = 1,   // every cell has room, not all at the block's own place
  Right = 2,   // every cell at its own place
};

/// The share of free cells that vanish at the start of a fresh play.
constexpr float START_HIDE_SHARE = 0.35f;
/// How many free cells the bomb makes vanish.
constexpr int BOMB_SIZE = 5;

/// A stage as its documents describe it, every block in the tray, nothing marked. A word is
/// across unless its first two cells share a column; a crossing cell keeps the later word's
/// letter. A word with fewer than two cells is left out; one running off the grid keeps the
/// cells written before it left.
Stage MakeStage(const std::vector<MapData>& words, const std::vector<PuzzlePieceData>& blocks, GameMode mode);

/// The smallest rectangle around the block's own cells.
IndexRect HomeRect(const Block& block);
/// Where the block's cells go when its rectangle's top left cell lies at `topLeft`.
std::vector<Index> TargetCells(const Stage& stage, int block, Index topLeft);
/// The block lying on a cell, or -1.
int BlockAt(const Stage& stage, Index at);
/// Whether `block` may lie on the cell: on the grid, not given, not vanished, no other block.
bool HasRoom(const Stage& stage, Index at, int block);
Verdict Judge(const Stage& stage, int block, Index topLeft);
/// Whether the mode takes a block so judged: only at its place in the check mode.
bool Accepts(GameMode mode, Verdict verdict);

/// Lays the block with its top left cell at `topLeft`, when the mode accepts it there (the
/// stage is returned unchanged otherwise), and records the move for Undo.
Stage Place(Stage stage, int block, Index topLeft);
/// Takes a block on the grid back to the tray, recording the move; one in the tray stays.
Stage Lift(Stage stage, int block);
/// Takes back the latest move. A move whose earlier cells can no longer take the block (a
/// bomb made one vanish since), or whose block already lies there again, is dropped and the
/// one before it is taken back instead.
Stage Undo(Stage stage);
bool CanUndo(const Stage& stage);

/// Every cell of the block lies at its own place.
bool BlockRight(const Stage& stage, int block);
/// Given, marked by a hint, or under a block that lies right.
bool CellComplete(const Stage& stage, Index at);
bool WordComplete(const Stage& stage, int word);
/// The run of word cells through a cell in one direction: the cell first, then those before
/// it nearest first, then those after it. A cell of no word is a run of itself.
std::vector<Index> WordRun(const Stage& stage, Index at, Direction direction);
bool RunComplete(const Stage& stage, Index at, Direction direction);
/// The word runs through a cell in both directions as one rectangle: columns xMin..xMax of
/// the cell's row, rows yMin..yMax of its column.
IndexRect WordExtents(const Stage& stage, Index at);
/// The word through a cell in the preferred direction, else the other one.
std::optional<int> WordAt(const Stage& stage, Index at, Direction preferred);
/// Every block lies at its own place.
bool Solved(const Stage& stage);
/// Whether the clue of a word is the player's to read for free. In the check mode, where
/// blocks lie only at their own places, a complete word (or one whose meaning was bought:
/// its cells are marked) tells its clue. In the other mode a complete word would give away
/// that its blocks lie right, so only a bought meaning counts: every cell given, marked on the
/// grid, or marked on the block cell that belongs there, wherever that block lies.
bool MeaningKnown(const Stage& stage, int word);
/// Buys the meaning of a word: its cells are marked, on the grid in the check mode, on the
/// block cells that belong there in the other (the mark goes with the block and its record;
/// given letters keep theirs on the grid).
Stage BuyMeaning(Stage stage, int word);
/// Every block lies on the grid, right or not: the tray is empty.
bool AllPlaced(const Stage& stage);
/// The words complete in `after` that were not in `before`, in word order.
std::vector<int> NewlyCompleteWords(const Stage& before, const Stage& after);
/// The words not complete yet, in word order: with every block placed, those a block lies
/// wrong in.
std::vector<int> UnfinishedWords(const Stage& stage);

/// Cells no word uses, no block covers and nothing marks, in row order.
std::vector<Index> FreeCells(const Stage& stage);
/// The cells a fresh play hides: a share of the free cells, drawn one by one.
std::vector<Index> StartHideCells(const Stage& stage, const RandomRange& random);
/// The bomb's five cells, or none when fewer free cells are left.
std::vector<Index> BombCells(const Stage& stage, const RandomRange& random);
Stage Hide(Stage stage, const std::vector<Index>& cells);
/// Whether a cell may carry a mark: hidden only where no word lies, a hint only on a word's cell.
bool CanHold(const Cell& cell, LetterBoardCS mark);

}  // namespace wb::model
