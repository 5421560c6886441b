#pragma once
// The two rule sets of a stage. The values are stored in snapshots and must not change.

namespace wb {

enum class GameMode {
  Check = 0,     // a block is accepted only at its own place (the "easy" mode)
  NonCheck = 1,  // a block is accepted at any free place and may be picked up again
};

}  // namespace wb
