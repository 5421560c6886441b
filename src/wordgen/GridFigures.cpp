/*
 * Measures a set of words by laying them on a grid and visiting each cell. A cell with both an
 * across and a down word is a crossing, sorted by where it falls in either word, and it joins the
 * two in a union-find forest whose remaining roots are the components. The rows from
 * CrossedLetters are in the form LongestUncrossedRun takes.
 */
#include "wordgen/GridFigures.h"

#include <algorithm>
#include <numeric>

#include "wordgen/WordGrid.h"

namespace wb {
namespace {

enum class Place { Start, Inside, End };

// A one-letter word counts as Start, and a cell the word does not hold as Inside.
Place PlaceIn(const MapData& word, int x, int y) {
  for (std::size_t k = 0; k < word.infos.size(); ++k)
    if (word.infos[k].xIndex == x && word.infos[k].yIndex == y)
      return k == 0 ? Place::Start : k + 1 == word.infos.size() ? Place::End : Place::Inside;
  return Place::Inside;
}

int Root(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

double GridFigures::CellShare() const { return static_cast<double>(wordCells) / WordGrid::CELLS; }

// A crossing is one cell, so 9 crossings among 20 letter cells give 0.45; an empty grid gives 0
// instead of dividing by zero.
double GridFigures::SharedShare() const { return wordCells ? static_cast<double>(crossings) / wordCells : 0; }

std::vector<std::vector<bool>> GridFigures::CrossedLetters(const std::vector<MapData>& words) {
  WordGrid grid(words);
  std::vector<std::vector<bool>> crossed;
  for (const auto& word : words) {
    bool vertical = WordGrid::IsVertical(word);
    auto& letters = crossed.emplace_back();
    for (const auto& info : word.infos)
      letters.push_back(IsInsideStageGrid(info.xIndex, info.yIndex) &&
                        (vertical ? grid.Across(info.xIndex, info.yIndex) : grid.Down(info.xIndex, info.yIndex)) >= 0);
  }
  return crossed;
}

int GridFigures::LongestUncrossedRun(const std::vector<bool>& crossed) {
  int longest = 0, run = 0;
  // Uncrossed, uncrossed, crossed, uncrossed runs 1, 2, 0, 1 and gives 2.
  for (bool c : crossed) run = c ? 0 : run + 1, longest = std::max(longest, run);
  return longest;
}

GridFigures GridFigures::Of(const std::vector<MapData>& words) {
  GridFigures figures;
  WordGrid grid(words);
  figures.words = static_cast<int>(words.size());
  figures.wordCells = grid.WordCellCount();
  std::vector<int> parent(words.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (int y = 0; y < STAGE_GRID_HEIGHT; ++y)
    for (int x = 0; x < STAGE_GRID_WIDTH; ++x) {
      int a = grid.Across(x, y), d = grid.Down(x, y);
      if (a < 0 || d < 0) continue;
      ++figures.crossings;
      // Words already joined keep their root, and such a crossing closes a loop: four words in a
      // square have 4 - 4 + 1 = 1.
      parent[Root(parent, a)] = Root(parent, d);
      Place pa = PlaceIn(words[a], x, y), pd = PlaceIn(words[d], x, y);
      int inside = (pa == Place::Inside) + (pd == Place::Inside);
      if (inside == 2) ++figures.insideBoth;
      else if (inside == 1) ++figures.insideOne;
      else ++figures.endsOfBoth;
      if (pa == Place::Start && pd == Place::Start) ++figures.startsOfBoth;
    }
  for (int i = 0; i < figures.words; ++i) figures.components += Root(parent, i) == i ? 1 : 0;
  return figures;
}

// Loops adds up correctly over stages, but CellShare still divides by one grid, so on a sum it is
// no mean.
GridFigures& GridFigures::operator+=(const GridFigures& other) {
  words += other.words, wordCells += other.wordCells, crossings += other.crossings;
  insideBoth += other.insideBoth, insideOne += other.insideOne, endsOfBoth += other.endsOfBoth;
  startsOfBoth += other.startsOfBoth, components += other.components;
  return *this;
}

}  // namespace wb
