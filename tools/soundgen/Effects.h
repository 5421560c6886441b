#pragma once
// The game's sound effects, each a short sound of its own: soft ticks and taps for buttons and
// block moves, rising and falling plucks for lifting blocks, a wooden knock for a fit, chimes
// for right answers, stars, words and hints, a puff for the bomb, a coin's ting, and the jingles
// of a clear and a trophy. They are voiced for a phone's speaker: most of each sound lies
// between 400 Hz and 5 kHz, and a low note is implied by its harmonics rather than played.
// The sounds heard most often come in a few variants, so that a drag or a run of fits does not
// repeat one sample; the game plays the right answer up a scale and the stars up a chord.
#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct EffectScore {
  std::string slot;
  /// How many takes of it the game picks from (1: the sound alone).
  int variants = 1;
  /// Its loudest 0.2 seconds (LUFS): the order the player feels, the clear on top and the
  /// drag's tick far under the fit.
  double loudness = -18;
};

/// The effects, in the order the game's slots list them.
const std::vector<EffectScore>& EffectScores();
/// One take of the effect (variant 0 is the first) before it is brought to its loudness.
Buffer RenderEffect(const std::string& slot, int variant = 0);

}  // namespace soundgen
