#pragma once
// A stage drawn as text: the board as the player first sees it, the solution, the words
// with their clues and the blocks in tray order. Stands in for a look at the real board.
#include <string>

#include "wordgen/Stage.h"

namespace wb {

class StagePreview {
 public:
  static std::string Draw(int index, const Stage& stage);
  /// One line of numbers: words, blocks, word cells, given letters, unused cells.
  static std::string Summary(int index, const Stage& stage);
};

}  // namespace wb
