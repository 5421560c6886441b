#pragma once

namespace wb {

/// The play state of the play screen.
enum class GameState { Ready = 0, Play = 1, Pause = 2, Fail = 3, Win = 4 };

}  // namespace wb
