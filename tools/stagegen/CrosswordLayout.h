#pragma once
// Words laid on the stage grid so far. A word may only cross others on a shared syllable
// and never touch a word side by side or end to end, so every run of two or more letters
// along a row or a column is exactly one word.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "stagegen/WordBank.h"
#include "stagegen/WordGrid.h"

namespace wb {

struct PlacedWord {
  int entry = 0;  ///< index into the bank's entries
  int x = 0;      ///< first cell
  int y = 0;
  bool vertical = false;
};

class CrosswordLayout {
 public:
  explicit CrosswordLayout(const std::vector<WordEntry>& entries);

  struct Fit {
    int crossings = 0;      ///< letters shared with words already there
    int newCells = 0;       ///< cells the word adds
    int firstCrossing = -1; ///< position in the word of its first shared letter
  };
  /// How the entry would lie from (x, y), or nothing when it cannot lie there: off the grid,
  /// a different letter in its way, a word of its own direction through one of its cells, or
  /// a letter beside a new cell or at either end. The first word needs no crossing.
  std::optional<Fit> Try(int entry, int x, int y, bool vertical) const;
  void Place(int entry, int x, int y, bool vertical);
  void RemoveLast();

  const std::vector<PlacedWord>& Words() const { return words; }
  bool IsUsed(int x, int y) const { return IsInsideStageGrid(x, y) && !letter[WordGrid::Slot(x, y)].empty(); }
  const std::string& Letter(int x, int y) const { return letter[WordGrid::Slot(x, y)]; }
  /// Whether a word of that direction runs through the cell.
  bool HasWord(int x, int y, bool vertical) const {
    return (vertical ? down : across)[WordGrid::Slot(x, y)] >= 0;
  }
  int CellCount() const { return cellCount; }
  /// Rows and columns the words reach: {xMin, xMax, yMin, yMax}; all zero when empty.
  std::array<int, 4> Bounds() const;

  /// The layout as map records, across words first (top to bottom), then down words (left
  /// to right).
  std::vector<MapData> ToMapData() const;

 private:
  const std::vector<WordEntry>& entries;
  std::array<std::string, WordGrid::CELLS> letter;
  std::array<int, WordGrid::CELLS> across;
  std::array<int, WordGrid::CELLS> down;
  std::vector<PlacedWord> words;
  std::vector<std::vector<int>> addedSlots;  // per placed word, the cells it added
  int cellCount = 0;
};

}  // namespace wb
