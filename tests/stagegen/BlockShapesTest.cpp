#include <gtest/gtest.h>

#include "StageFixture.h"
#include "wordgen/BlockArrangements.h"
#include "wordgen/BlockCutter.h"

namespace wb {
namespace {

TEST(BlockCutter, BlockShapesAreStraightPiecesOrOneCorner) {
  struct Case {
    const char* name;
    std::vector<GridPoint> cells;
    bool shape;
  };
  const Case cases[] = {
      {"one cell", {{3, 3}}, true},
      {"five across", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, true},
      {"four down", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, true},
      {"five down is too tall", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, false},
      {"six across", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, false},
      {"a gap", {{0, 0}, {2, 0}}, false},
      {"L, corner top left", {{0, 0}, {1, 0}, {0, 1}}, true},
      {"L, corner bottom right", {{2, 2}, {0, 2}, {1, 2}, {2, 0}, {2, 1}}, true},
      {"L of six", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}}, false},
      {"T", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, false},
      {"plus", {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}, false},
      {"square", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, false},
      {"S", {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BlockCutter::IsBlockShape(c.cells), c.shape);
  }
}

TEST(BlockArrangements, CountsEveryWayTheLettersComeOutRight) {
  using fixture::Block;
  using fixture::Word;
  Stage stage = fixture::SmallStage();
  EXPECT_EQ(BlockArrangements::Count(WordGrid(stage.words), stage.blocks), 1);

  std::vector<MapData> words = {Word("도란도란", "여럿이 나직하게 정답게 이야기하는 모양", 1, 1, false)};
  WordGrid grid(words);
  // 도란 + 도 + 란 also lie as 도 + 란 + 도란.
  EXPECT_EQ(
      BlockArrangements::Count(grid, {Block(words, {{1, 1}, {2, 1}}), Block(words, {{3, 1}}), Block(words, {{4, 1}})}),
      2);
  // Two 도란 blocks swap; the count stops at the limit.
  EXPECT_EQ(BlockArrangements::Count(grid, {Block(words, {{1, 1}, {2, 1}}), Block(words, {{3, 1}, {4, 1}})}, 5), 2);
  EXPECT_EQ(BlockArrangements::Count(grid, {Block(words, {{1, 1}, {2, 1}, {3, 1}, {4, 1}})}), 1);
  // A block off the words cannot lie anywhere.
  EXPECT_EQ(BlockArrangements::Count(grid, {Block(words, {{1, 2}})}), 0);
}

TEST(BlockCutter, CutsTheWordCellsIntoBlocksAndGivenLetters) {
  Stage stage = fixture::SmallStage();
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    StageRandom random(seed);
    auto blocks = BlockCutter::Cut(stage.words, CutGoal{4, 2, 0.5}, random);
    if (!blocks) continue;
    EXPECT_EQ(blocks->size(), 4u);
    int covered = 0;
    for (const auto& block : *blocks) {
      std::vector<GridPoint> cells;
      for (const auto& c : block.cellDatas) cells.push_back({c->x, c->y});
      EXPECT_TRUE(BlockCutter::IsBlockShape(cells));
      EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
      covered += static_cast<int>(cells.size());
    }
    EXPECT_EQ(covered, 9 - 2);
    EXPECT_EQ(BlockArrangements::Count(WordGrid(stage.words), *blocks), 1);
  }
  StageRandom random(1);
  EXPECT_FALSE(BlockCutter::Cut(stage.words, CutGoal{8, 2, 0.5}, random)) << "only 7 cells to cut";
}

}  // namespace
}  // namespace wb
