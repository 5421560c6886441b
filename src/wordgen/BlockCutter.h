#pragma once
// Cuts a stage's word cells into the letters given from the start and the blocks the player
// places. Blocks run along a word and may turn one corner where two words cross.
#include <optional>
#include <vector>

#include "content/PuzzlePieceData.h"
#include "wordgen/StageRandom.h"
#include "wordgen/WordGrid.h"

namespace wb {

struct CutGoal {
  int blocks = 3;              ///< how many blocks to make
  int givens = 0;              ///< how many word cells to give from the start
  double maxGivenShare = 0.5;  ///< at most this share of any one word's cells is given
};

class BlockCutter {
 public:
  /// One random cut, or nothing when this draw does not give `goal.blocks` blocks that can
  /// be told apart and fit only one way. Blocks come in a shuffled order (the tray shows
  /// them in that order, so it must not follow the grid); cells of a block in reading order.
  static std::optional<std::vector<PuzzlePieceData>> Cut(const std::vector<MapData>& words, const CutGoal& goal,
                                                         StageRandom& random);

  /// Whether the cells make a block shape: a straight piece of a word, or two straight
  /// pieces meeting at one end of each (an L) where two words cross; at most 5 cells in 4
  /// rows by 5 columns.
  static bool IsBlockShape(const std::vector<GridPoint>& cells);
};

}  // namespace wb
