#pragma once
// Every sound the game ships, made from its score: rendered, brought to the common loudness
// and encoded as Ogg Vorbis. The music is stereo; the effects are mono.
#include <string>
#include <vector>

#include "OggFile.h"

namespace soundgen {

/// The music's loudness over the whole loop (LUFS): quiet enough to sit under the effects.
constexpr double MUSIC_LOUDNESS = -22;
/// Every effect's loudest 0.2 seconds (LUFS): one level for all, so none jumps out.
constexpr double EFFECT_LOUDNESS = -18;
constexpr double EFFECT_WINDOW = 0.2;
/// No sample goes above this (dB of full scale): headroom for the decoder, and for the mixer
/// when a fit sounds over a chime and a tick.
constexpr double PEAK_CEILING = -3;

constexpr float MUSIC_QUALITY = 0.1f;
constexpr float EFFECT_QUALITY = 0.4f;

struct MadeSound {
  std::string name;
  bool music = false;
  Pcm pcm;          // what was encoded
  std::string ogg;  // the file
};

/// The music first, then the effects in the game's slot order.
const std::vector<std::string>& SoundNames();
bool IsMusic(const std::string& name);
MadeSound MakeSound(const std::string& name);

}  // namespace soundgen
