#pragma once
// The changed state of a cell: the part of a cell's state that a stage snapshot keeps.

namespace wb {

enum class LetterBoardCS {
  None = 0,  // nothing changed
  Hide = 1,  // the cell has been made to vanish
  Hint = 2,  // a paid hint has marked the cell
};

}  // namespace wb
