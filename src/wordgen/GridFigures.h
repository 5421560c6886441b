#pragma once
// The figures of a stage's grid that tell a crossword from a sparse tree: how much of the
// board holds letters, how many loops the words close, and where words cross each other.
#include <vector>

#include "content/MapData.h"

namespace wb {

struct GridFigures {
  int words = 0;
  int wordCells = 0;
  int crossings = 0;     ///< cells shared by an across and a down word
  int insideBoth = 0;    ///< crossings away from the ends of both words (a plus)
  int insideOne = 0;     ///< crossings inside one word at an end of the other (a T)
  int endsOfBoth = 0;    ///< crossings at an end of both words (a corner)
  int startsOfBoth = 0;  ///< corners where both words start (counted in endsOfBoth too)
  int components = 0;    ///< figures of words joined by crossings
  /// Independent loops of the word figure: crossings - words + components.
  int Loops() const { return crossings - words + components; }
  double CellShare() const;
  /// The share of the letter cells that two words share.
  double SharedShare() const;
  /// Per word, per letter, whether a word of the other direction crosses it there.
  static std::vector<std::vector<bool>> CrossedLetters(const std::vector<MapData>& words);
  /// The most letters in a row of the word that no other word crosses.
  static int LongestUncrossedRun(const std::vector<bool>& crossed);

  static GridFigures Of(const std::vector<MapData>& words);
  GridFigures& operator+=(const GridFigures& other);
};

}  // namespace wb
