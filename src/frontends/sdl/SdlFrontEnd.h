#pragma once
#include "app/Options.h"

namespace wb {

/// Runs the game in a desktop window (or off screen for a screenshot without a display).
int RunWithWindow(const Options& options);

}  // namespace wb
