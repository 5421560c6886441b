#include "wordgen/BlockArrangements.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace wb {
namespace {

struct Search {
  std::vector<std::vector<std::vector<int>>> placements;  // per block: the slots of each place
  std::array<bool, WordGrid::CELLS> taken{};
  std::vector<int> order;
  int limit = 2;
  int found = 0;

  void Run(std::size_t depth) {
    if (found >= limit) return;
    if (depth == order.size()) {
      ++found;
      return;
    }
    for (const auto& slots : placements[order[depth]]) {
      if (std::any_of(slots.begin(), slots.end(), [&](int s) { return taken[s]; })) continue;
      for (int s : slots) taken[s] = true;
      Run(depth + 1);
      for (int s : slots) taken[s] = false;
      if (found >= limit) return;
    }
  }
};

}  // namespace

int BlockArrangements::Count(const WordGrid& grid, const std::vector<PuzzlePieceData>& blocks, int limit) {
  std::array<bool, WordGrid::CELLS> toFill{};
  for (const auto& block : blocks) {
    if (block.cellDatas.empty()) return 0;
    for (const auto& cell : block.cellDatas) {
      if (!grid.IsWordCell(cell->x, cell->y)) return 0;
      toFill[WordGrid::Slot(cell->x, cell->y)] = true;
    }
  }

  Search search;
  search.limit = limit;
  for (const auto& block : blocks) {
    auto& places = search.placements.emplace_back();
    const auto& first = *block.cellDatas.front();
    for (int y = 0; y < STAGE_GRID_HEIGHT; ++y)
      for (int x = 0; x < STAGE_GRID_WIDTH; ++x) {
        std::vector<int> slots;
        for (const auto& cell : block.cellDatas) {
          int cx = x + cell->x - first.x, cy = y + cell->y - first.y;
          if (!IsInsideStageGrid(cx, cy) || !toFill[WordGrid::Slot(cx, cy)] || grid.Letter(cx, cy) != cell->letter)
            break;
          slots.push_back(WordGrid::Slot(cx, cy));
        }
        if (slots.size() == block.cellDatas.size()) places.push_back(std::move(slots));
      }
  }
  // Blocks with the fewest places first: most stages have one place per block and the
  // search then runs straight through.
  search.order.resize(blocks.size());
  std::iota(search.order.begin(), search.order.end(), 0);
  std::stable_sort(search.order.begin(), search.order.end(),
                   [&](int a, int b) { return search.placements[a].size() < search.placements[b].size(); });
  search.Run(0);
  return search.found;
}

}  // namespace wb
