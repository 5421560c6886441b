#pragma once
// The title music, bgm1: 24 bars at 90 beats a minute (64 seconds) in C major, calm and
// bright, written to loop: its last bar leads back into its first and every tail that rings
// past the end is heard at the start.
#include "Synth.h"

namespace soundgen {

constexpr double BGM_TEMPO = 90;  // beats a minute
constexpr int BGM_BARS = 24;

Buffer RenderBgm1();

}  // namespace soundgen
