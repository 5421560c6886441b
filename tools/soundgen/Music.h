#pragma once
// The game's two tunes. The title music, bgm1: 24 bars at 90 beats a minute (64 seconds) in C major, calm and
// bright, written to loop: its last bar leads back into its first and every tail that rings
// past the end is heard at the start.
#include "Synth.h"

namespace soundgen {

constexpr double BGM_TEMPO = 90;  // beats a minute
constexpr int BGM_BARS = 24;

Buffer RenderBgm1();

/// The play music, bgm2: 48 bars at 76 beats a minute (about two and a half minutes), sparser
/// than the title: the tune is out half the time, and its bass is voiced so that a phone's
/// speaker still carries it. It loops like bgm1.
constexpr double PLAY_TEMPO = 76;
constexpr int PLAY_BARS = 48;

Buffer RenderBgm2();

}  // namespace soundgen
