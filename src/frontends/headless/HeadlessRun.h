#pragma once
// The game without a window: frames drawn into a recording canvas, as fast as they come.
#include "app/Options.h"

namespace wb {

/// Runs the game without a window; the exit code of the application.
int RunHeadless(const Options& options);

}  // namespace wb
