#pragma once
// What a grid cell knows of the block lying on it. The blocks themselves are the tray's
// (pieces/PuzzlePiece), one layer up; the board asks only this of them.
#include "model/Index.h"
#include "platform/Component.h"

namespace wb {

class LetterBoard;

class FittedBlock : public Component {
 public:
  /// The block's cell lying on the grid cell `at`, and its position in the block (the
  /// number of its cells when none lies there).
  virtual LetterBoard* CellOn(Index at, int& index) const = 0;
  /// Every cell of the block at its own answer cell.
  virtual bool IsRightFit() const = 0;
  /// The block's position in the piece document.
  virtual int BlockIndex() const = 0;
};

}  // namespace wb
