#pragma once
// Counts the ways the blocks can lie so that every cell the player fills shows its right
// letter. The stage is cleared only when every block lies at its own place, so a second
// such way would look solved to the player and never clear.
#include <vector>

#include "content/PuzzlePieceData.h"
#include "wordgen/WordGrid.h"

namespace wb {

class BlockArrangements {
 public:
  /// The number of arrangements, counted up to `limit`. The cells to fill are the block
  /// cells' own places; a block may lie anywhere all of its cells land on such cells whose
  /// letters (from the grid) are the block's letters. Blocks whose cells are not on word
  /// cells make the count 0.
  static int Count(const WordGrid& grid, const std::vector<PuzzlePieceData>& blocks, int limit = 2);
};

}  // namespace wb
