#pragma once
// The size of every stage's letter grid, shared by the readers and the board.

namespace wb {

constexpr int STAGE_GRID_WIDTH = 10;  ///< columns 0..9
constexpr int STAGE_GRID_HEIGHT = 9;  ///< rows 0..8

inline bool IsInsideStageGrid(int x, int y) {
  return x >= 0 && x < STAGE_GRID_WIDTH && y >= 0 && y < STAGE_GRID_HEIGHT;
}

}  // namespace wb
