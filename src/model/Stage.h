#pragma once
// One stage being played, as a plain value: the 10 x 9 grid, the words, the blocks and where
// they lie, the mode, the time used and the play state. The rules that change it are plain
// functions (StageRules.h); the board, the tray and the hints are views over it.
#include <array>
#include <string>
#include <vector>

#include "content/StageGrid.h"
#include "model/GameMode.h"
#include "model/GameState.h"
#include "model/Index.h"
#include "model/LetterBoardCS.h"
#include "model/PuzzleFitData.h"
#include "model/UndoStep.h"

namespace wb::model {

constexpr int GRID_WIDTH = STAGE_GRID_WIDTH;
constexpr int GRID_HEIGHT = STAGE_GRID_HEIGHT;
constexpr int CELL_COUNT = GRID_WIDTH * GRID_HEIGHT;

/// What a grid cell is in this stage. The numbers are those of the board cell's state.
enum class CellKind {
  ToFill = 0,  // a cell some block covers: the player fills it
  Unused = 1,  // no word uses the cell
  Given = 2,   // a word cell that no block covers: shown filled from the start
};

enum class Direction { Across, Down };

struct Cell {
  std::string letter;  // the answer's letter; empty where no word lies
  CellKind kind = CellKind::Unused;
  LetterBoardCS mark = LetterBoardCS::None;
  int across = -1;  // the across word through the cell, or -1
  int down = -1;    // the down word through the cell, or -1
};

struct Word {
  std::string ask;
  std::string answer;
  std::vector<Index> cells;  // in the map document's order
  Direction direction = Direction::Across;
};

struct Block {
  std::vector<Index> home;           // cell k's own place, in the piece document's order
  std::vector<std::string> letters;  // cell k's letter
  PuzzleFitData fit;                 // where it lies now: the snapshot's placement record
};

struct Stage {
  std::array<Cell, CELL_COUNT> cells{};
  std::vector<Word> words;
  std::vector<Block> blocks;
  GameMode mode = GameMode::Check;
  float elapsed = 0;
  GameState state = GameState::Ready;
  /// The moves since the stage's start, the latest last.
  std::vector<UndoStep> undo;

  Cell& At(Index at) { return cells[Slot(at)]; }
  const Cell& At(Index at) const { return cells[Slot(at)]; }

 private:
  static std::size_t Slot(Index at) {
    return static_cast<std::size_t>(at.y) * GRID_WIDTH + static_cast<std::size_t>(at.x);
  }
};

constexpr bool Inside(Index at) { return at.x >= 0 && at.x < GRID_WIDTH && at.y >= 0 && at.y < GRID_HEIGHT; }
/// The cell's position in a 90-entry row-order list.
constexpr int CellNumber(Index at) { return at.y * GRID_WIDTH + at.x; }
constexpr Index CellAt(int number) { return {number % GRID_WIDTH, number / GRID_WIDTH}; }

}  // namespace wb::model
