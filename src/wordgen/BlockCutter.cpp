#include "wordgen/BlockCutter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "wordgen/BlockArrangements.h"
#include "wordgen/StageValidator.h"

namespace wb {
namespace {

std::vector<GridPoint> ChooseGivens(const std::vector<MapData>& words, const WordGrid& grid, const CutGoal& goal,
                                    StageRandom& random) {
  std::vector<GridPoint> cells;
  for (int y = 0; y < STAGE_GRID_HEIGHT; ++y)
    for (int x = 0; x < STAGE_GRID_WIDTH; ++x)
      if (grid.IsWordCell(x, y)) cells.push_back({x, y});
  random.Shuffle(cells);
  std::vector<int> givenIn(words.size(), 0);
  std::vector<GridPoint> givens;
  for (const GridPoint& p : cells) {
    if (static_cast<int>(givens.size()) >= goal.givens) break;
    std::vector<int> through;
    for (int w : {grid.Across(p.x, p.y), grid.Down(p.x, p.y)})
      if (w >= 0) through.push_back(w);
    bool fits = std::all_of(through.begin(), through.end(), [&](int w) {
      int length = static_cast<int>(words[w].infos.size());
      int allowed = std::max(1, static_cast<int>(std::floor(length * goal.maxGivenShare)));
      return givenIn[w] + 1 <= std::min(allowed, length - 1);
    });
    if (!fits) continue;
    for (int w : through) ++givenIn[w];
    givens.push_back(p);
  }
  return givens;
}

}  // namespace

bool BlockCutter::IsBlockShape(const std::vector<GridPoint>& cells) {
  if (cells.empty() || static_cast<int>(cells.size()) > StageValidator::MAX_BLOCK_CELLS) return false;
  int xMin = cells[0].x, xMax = xMin, yMin = cells[0].y, yMax = yMin;
  for (const auto& c : cells) {
    xMin = std::min(xMin, c.x), xMax = std::max(xMax, c.x);
    yMin = std::min(yMin, c.y), yMax = std::max(yMax, c.y);
  }
  int width = xMax - xMin + 1, height = yMax - yMin + 1;
  if (height > StageValidator::MAX_BLOCK_ROWS || width > StageValidator::MAX_BLOCK_COLUMNS) return false;
  int n = static_cast<int>(cells.size());
  if (height == 1 || width == 1) return width * height == n;  // straight and without gaps
  // An L: one horizontal arm and one vertical arm sharing the corner, which is an end of both.
  if (width + height - 1 != n) return false;
  std::set<GridPoint> set(cells.begin(), cells.end());
  for (int cx : {xMin, xMax})
    for (int cy : {yMin, yMax}) {
      if (!set.count({cx, cy})) continue;
      int otherX = cx == xMin ? xMax : xMin, otherY = cy == yMin ? yMax : yMin;
      bool arms = true;
      for (int x = std::min(cx, otherX); x <= std::max(cx, otherX); ++x) arms = arms && set.count({x, cy});
      for (int y = std::min(cy, otherY); y <= std::max(cy, otherY); ++y) arms = arms && set.count({cx, y});
      if (arms) return true;
    }
  return false;
}

std::optional<std::vector<PuzzlePieceData>> BlockCutter::Cut(const std::vector<MapData>& words, const CutGoal& goal,
                                                             StageRandom& random) {
  WordGrid grid(words);
  std::vector<GridPoint> givens = ChooseGivens(words, grid, goal, random);
  std::set<GridPoint> given(givens.begin(), givens.end());

  // Start with every cell to fill as a block of its own, then join neighbours until the
  // count is reached, the smallest pieces first with some chance so that sizes vary.
  std::vector<std::vector<GridPoint>> blocks;
  std::map<GridPoint, int> blockOf;
  for (int y = 0; y < STAGE_GRID_HEIGHT; ++y)
    for (int x = 0; x < STAGE_GRID_WIDTH; ++x)
      if (grid.IsWordCell(x, y) && !given.count({x, y})) {
        blockOf[{x, y}] = static_cast<int>(blocks.size());
        blocks.push_back({{x, y}});
      }
  int alive = static_cast<int>(blocks.size());
  if (alive < goal.blocks) return std::nullopt;

  while (alive > goal.blocks) {
    struct Join {
      int a, b;
      double weight;
    };
    std::vector<Join> joins;
    std::set<std::pair<int, int>> seen;
    for (const auto& [point, a] : blockOf)
      for (GridPoint q : {GridPoint{point.x + 1, point.y}, GridPoint{point.x, point.y + 1}}) {
        auto it = blockOf.find(q);
        if (it == blockOf.end() || it->second == a) continue;
        int b = it->second;
        if (!seen.insert({std::min(a, b), std::max(a, b)}).second) continue;
        std::vector<GridPoint> joined = blocks[a];
        joined.insert(joined.end(), blocks[b].begin(), blocks[b].end());
        if (!IsBlockShape(joined)) continue;
        joins.push_back({a, b, static_cast<double>(joined.size()) + random.Unit() * 2.5});
      }
    if (joins.empty()) return std::nullopt;
    const Join& best =
        *std::min_element(joins.begin(), joins.end(), [](const Join& l, const Join& r) { return l.weight < r.weight; });
    for (const GridPoint& p : blocks[best.b]) blockOf[p] = best.a;
    blocks[best.a].insert(blocks[best.a].end(), blocks[best.b].begin(), blocks[best.b].end());
    blocks[best.b].clear();
    --alive;
  }

  std::vector<PuzzlePieceData> pieces;
  for (auto& cells : blocks) {
    if (cells.empty()) continue;
    std::sort(cells.begin(), cells.end());
    std::vector<std::shared_ptr<CellData>> cellDatas;
    cellDatas.reserve(cells.size());
    for (const auto& p : cells) cellDatas.push_back(std::make_shared<CellData>(p.x, p.y, grid.Letter(p.x, p.y)));
    pieces.emplace_back(std::move(cellDatas));
  }
  random.Shuffle(pieces);
  // Twins show up here too: two blocks alike can swap places.
  if (BlockArrangements::Count(grid, pieces, 2) != 1) return std::nullopt;
  return pieces;
}

}  // namespace wb
