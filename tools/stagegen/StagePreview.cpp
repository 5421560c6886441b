#include "stagegen/StagePreview.h"

#include <map>

#include "wordgen/WordGrid.h"

namespace wb {
namespace {

// Hangul takes two terminal columns; every other mark is padded to two as well.
constexpr const char* EMPTY = ". ";

std::string BlockLabel(int b) {
  std::string label(1, static_cast<char>(b < 26 ? 'A' + b : 'a' + (b - 26) % 26));
  return label + " ";
}

struct Counts {
  int wordCells = 0, covered = 0;
};

Counts CountCells(const Stage& stage) {
  Counts counts;
  counts.wordCells = WordGrid(stage.words).WordCellCount();
  for (const auto& block : stage.blocks) counts.covered += static_cast<int>(block.cellDatas.size());
  return counts;
}

}  // namespace

std::string StagePreview::Summary(int index, const Stage& stage) {
  Counts counts = CountCells(stage);
  return "stage " + std::to_string(index) + ": " + std::to_string(stage.words.size()) + " words, " +
         std::to_string(stage.blocks.size()) + " blocks, " + std::to_string(counts.wordCells) + " word cells, " +
         std::to_string(counts.wordCells - counts.covered) + " given, " +
         std::to_string(WordGrid::CELLS - counts.wordCells) + " unused";
}

std::string StagePreview::Draw(int index, const Stage& stage) {
  WordGrid grid(stage.words);
  std::map<GridPoint, int> blockAt;
  for (int b = 0; b < static_cast<int>(stage.blocks.size()); ++b)
    for (const auto& cell : stage.blocks[b].cellDatas) blockAt[{cell->x, cell->y}] = b;

  std::string out = Summary(index, stage) + "\n\n";
  out += "    at the start (letters given, blocks lettered)   solution\n";
  std::string header = "    ";
  for (int x = 0; x < STAGE_GRID_WIDTH; ++x) header += std::to_string(x) + " ";
  out += header + "        " + header.substr(4) + "\n";
  for (int y = 0; y < STAGE_GRID_HEIGHT; ++y) {
    std::string start = " " + std::to_string(y) + "  ", solution;
    for (int x = 0; x < STAGE_GRID_WIDTH; ++x) {
      auto block = blockAt.find({x, y});
      bool word = grid.IsWordCell(x, y);
      start += !word ? EMPTY : block != blockAt.end() ? BlockLabel(block->second) : grid.Letter(x, y);
      solution += word ? grid.Letter(x, y) : EMPTY;
    }
    out += start + "        " + solution + "\n";
  }

  for (bool vertical : {false, true}) {
    out += vertical ? "\n세로 (down)\n" : "\n가로 (across)\n";
    for (int i = 0; i < static_cast<int>(stage.words.size()); ++i) {
      const MapData& word = stage.words[i];
      if (word.infos.size() < 2 || WordGrid::IsVertical(word) != vertical) continue;
      out += "  " + std::to_string(i) + ". (" + std::to_string(word.infos[0].xIndex) + "," +
             std::to_string(word.infos[0].yIndex) + ") " + word.answer + "  " + word.ask + "\n";
    }
  }

  out += "\nblocks in tray order\n";
  for (int b = 0; b < static_cast<int>(stage.blocks.size()); ++b) {
    const auto& cells = stage.blocks[b].cellDatas;
    int xMin = 99, xMax = -1, yMin = 99, yMax = -1;
    for (const auto& c : cells) {
      xMin = std::min(xMin, c->x), xMax = std::max(xMax, c->x);
      yMin = std::min(yMin, c->y), yMax = std::max(yMax, c->y);
    }
    for (int y = yMin; y <= yMax; ++y) {
      out += y == yMin ? "  " + BlockLabel(b) + " " : "     ";
      for (int x = xMin; x <= xMax; ++x) {
        std::string mark = "  ";
        for (const auto& c : cells)
          if (c->x == x && c->y == y) mark = c->letter;
        out += mark;
      }
      out += "\n";
    }
  }
  return out;
}

}  // namespace wb
