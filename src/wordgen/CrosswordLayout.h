#pragma once
// Words laid on the stage grid so far. A word may only cross others on a shared syllable
// and never touch a word side by side or end to end, so every run of two or more letters
// along a row or a column is exactly one word.
#include <array>
#include <vector>

#include "wordgen/WordBank.h"
#include "wordgen/WordGrid.h"
#include "wordgen/WordIndex.h"

namespace wb {

struct PlacedWord {
  int entry = 0;  ///< index into the bank's entries
  int x = 0;      ///< first cell
  int y = 0;
  bool vertical = false;
  int length = 0;
};

class CrosswordLayout {
 public:
  static constexpr int EMPTY = -1;

  explicit CrosswordLayout(const WordIndex& index);

  /// Whether the word could lie from (x, y): inside the grid, crossing only on its own
  /// letters and only words of the other direction, with nothing at either end and nothing
  /// beside a cell it adds; at least one cell added, and, after the first word, at least one
  /// letter shared.
  bool Fits(int entry, int x, int y, bool vertical) const;
  void Place(int entry, int x, int y, bool vertical);
  void RemoveLast();

  const std::vector<PlacedWord>& Words() const { return words; }
  bool IsUsed(int x, int y) const { return IsInsideStageGrid(x, y) && code[WordGrid::Slot(x, y)] != EMPTY; }
  /// The letter's syllable code; EMPTY where no word runs.
  int CodeAt(int x, int y) const { return code[WordGrid::Slot(x, y)]; }
  /// The placed word of that direction through the cell, or -1.
  int WordAt(int x, int y, bool vertical) const { return (vertical ? down : across)[WordGrid::Slot(x, y)]; }
  bool HasWord(int x, int y, bool vertical) const { return WordAt(x, y, vertical) >= 0; }
  int CellCount() const { return cellCount; }
  int Crossings() const { return crossings; }
  /// Independent loops of the figure (it is always one piece).
  int Loops() const { return words.empty() ? 0 : crossings - static_cast<int>(words.size()) + 1; }
  /// Rows and columns the words reach: {xMin, xMax, yMin, yMax}; all zero when empty.
  std::array<int, 4> Bounds() const;

  /// The layout as map records, across words first (top to bottom), then down words (left
  /// to right).
  std::vector<MapData> ToMapData(const std::vector<WordEntry>& entries) const;

 private:
  const WordIndex& index;
  std::array<int, WordGrid::CELLS> code;
  std::array<int, WordGrid::CELLS> across;
  std::array<int, WordGrid::CELLS> down;
  std::vector<PlacedWord> words;
  // Per placed word, the cells it added. Fixed arrays: words are placed and taken back millions
  // of times in a search, and a vector each would be an allocation each.
  struct AddedCells {
    std::array<int, WordBank::MAX_SYLLABLES> slots{};
    int count = 0;
  };
  std::vector<AddedCells> addedSlots;
  int cellCount = 0;
  int crossings = 0;
};

}  // namespace wb
