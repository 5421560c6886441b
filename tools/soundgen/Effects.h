#pragma once
// The game's ten sound effects, each a short sound of its own: soft taps for buttons and
// block moves, rising and falling plucks for lifting blocks, a wooden knock for a fit,
// chimes for right answers and stars, and the jingles of a clear and a trophy.
#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

/// The effect names, in the order the game's slots list them.
const std::vector<std::string>& EffectNames();
/// The effect's samples before they are brought to the common loudness.
Buffer RenderEffect(const std::string& name);

}  // namespace soundgen
