#pragma once
// Small stages written as text, one string a grid row, cells separated by spaces:
//   "."   a cell no word uses
//   "가"  a given letter
//   "가a" a letter that block a (b, c, ...) covers; a block's cells are taken in row order
// Words are the runs of two or more letters: the across runs row by row, then the down runs
// column by column, numbered in that order. Rows and columns left out are unused cells.
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/MapData.h"
#include "content/PuzzlePieceData.h"
#include "model/StageRules.h"

namespace wb::model::testing {

struct TextGrid {
  std::vector<MapData> words;
  std::vector<PuzzlePieceData> blocks;
};

inline std::string FirstLetter(const std::string& token) {
  const auto lead = static_cast<unsigned char>(token[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return token.substr(0, length);
}

inline TextGrid ReadTextGrid(const std::vector<std::string>& rows) {
  std::string letters[GRID_HEIGHT][GRID_WIDTH];
  std::map<char, std::vector<std::shared_ptr<CellData>>> blocks;
  for (int y = 0; y < static_cast<int>(rows.size()) && y < GRID_HEIGHT; ++y) {
    std::istringstream row(rows[static_cast<std::size_t>(y)]);
    std::string token;
    for (int x = 0; x < GRID_WIDTH && row >> token; ++x) {
      if (token == ".") continue;
      letters[y][x] = FirstLetter(token);
      if (token.size() > letters[y][x].size())
        blocks[token.back()].push_back(std::make_shared<CellData>(x, y, letters[y][x]));
    }
  }
  TextGrid grid;
  auto addRun = [&](int x, int y, int dx, int dy) {
    MapData word;
    for (; x < GRID_WIDTH && y < GRID_HEIGHT && !letters[y][x].empty(); x += dx, y += dy) {
      word.infos.push_back({x, y, letters[y][x]});
      word.answer += letters[y][x];
    }
    word.ask = word.answer + "의 뜻";
    if (word.infos.size() >= 2) grid.words.push_back(word);
  };
  for (int y = 0; y < GRID_HEIGHT; ++y)
    for (int x = 0; x < GRID_WIDTH; ++x)
      if (!letters[y][x].empty() && (x == 0 || letters[y][x - 1].empty())) addRun(x, y, 1, 0);
  for (int x = 0; x < GRID_WIDTH; ++x)
    for (int y = 0; y < GRID_HEIGHT; ++y)
      if (!letters[y][x].empty() && (y == 0 || letters[y - 1][x].empty())) addRun(x, y, 0, 1);
  for (auto& [name, cells] : blocks) grid.blocks.emplace_back(cells);
  return grid;
}

inline Stage StageFromText(const std::vector<std::string>& rows, GameMode mode = GameMode::Check) {
  const TextGrid grid = ReadTextGrid(rows);
  return MakeStage(grid.words, grid.blocks, mode);
}

/// A random source that answers from a list, then the lowest value of each range.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<int> answers) : answers_(std::move(answers)) {}
  RandomRange Source() {
    return [this](int minInclusive, int maxExclusive) {
      ++draws;
      if (next_ < answers_.size()) return answers_[next_++];
      (void)maxExclusive;
      return minInclusive;
    };
  }
  int draws = 0;

 private:
  std::vector<int> answers_;
  std::size_t next_ = 0;
};

}  // namespace wb::model::testing
