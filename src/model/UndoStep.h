#pragma once
// One move that can be taken back: the block and the cells it lay on before the move.
#include <vector>

#include "model/Index.h"

namespace wb {

struct UndoStep {
  int block = 0;             // the block's position in the piece document
  std::vector<Index> place;  // one entry per cell of the block; all (-1, -1) for the tray

  friend bool operator==(const UndoStep&, const UndoStep&) = default;
};

}  // namespace wb
