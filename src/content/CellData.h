#pragma once
// One letter cell: of a block (where it belongs) or of the board (where it is).
#include <string>

namespace wb {

/// Shared by reference: a block's cell view holds the very record its piece data holds.
class CellData {
 public:
  CellData(int x, int y, std::string letter) : x(x), y(y), letter(std::move(letter)) {}

  int x;               ///< column, 0 (left) to 9
  int y;               ///< row, 0 (top) to 8
  std::string letter;  ///< one syllable; empty on board cells that no word uses
};

}  // namespace wb
