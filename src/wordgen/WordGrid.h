#pragma once
// The stage's letter grid worked out from its words: which cells the words use, their
// letters and which across and down word runs through each cell. Built from any word list,
// even a broken one, so that the checks can report what is wrong with it.
#include <array>
#include <string>
#include <vector>

#include "content/MapData.h"
#include "content/StageGrid.h"

namespace wb {

struct GridPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GridPoint&) const = default;
  auto operator<=>(const GridPoint& o) const { return y != o.y ? y <=> o.y : x <=> o.x; }
};

class WordGrid {
 public:
  static constexpr int CELLS = STAGE_GRID_WIDTH * STAGE_GRID_HEIGHT;

  explicit WordGrid(const std::vector<MapData>& words);

  /// A word runs down when its first two cells share a column (the board decides so too).
  static bool IsVertical(const MapData& word);

  bool IsWordCell(int x, int y) const { return IsInsideStageGrid(x, y) && used[Slot(x, y)]; }
  /// The letter the board shows when every word is written (the later word's on a crossing).
  const std::string& Letter(int x, int y) const { return letter[Slot(x, y)]; }
  /// Index of the across (down) word through the cell; -1 for none. Where two words of the
  /// same direction share a cell, the first one.
  int Across(int x, int y) const { return across[Slot(x, y)]; }
  int Down(int x, int y) const { return down[Slot(x, y)]; }
  int WordCellCount() const;

  static int Slot(int x, int y) { return y * STAGE_GRID_WIDTH + x; }

 private:
  std::array<bool, CELLS> used{};
  std::array<std::string, CELLS> letter;
  std::array<int, CELLS> across;
  std::array<int, CELLS> down;
};

}  // namespace wb
