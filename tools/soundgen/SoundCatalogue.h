#pragma once
// Every sound the game ships, made from its score: rendered, brought to its loudness and
// encoded as Ogg Vorbis. The music is stereo; the effects are mono. A sound with several takes
// ships one file a take: "blockMove", "blockMove-2", ...
#include <string>
#include <vector>

#include "OggFile.h"

namespace soundgen {

/// The title music's loudness over its loop (LUFS): quiet enough to sit under the effects.
constexpr double TITLE_MUSIC_LOUDNESS = -22;
/// The play music sits a little lower still: it runs under every move of a stage.
constexpr double PLAY_MUSIC_LOUDNESS = -23;
/// Effects are measured over their loudest 0.2 seconds.
constexpr double EFFECT_WINDOW = 0.2;
/// No sample goes above this (dB of full scale): headroom for the decoder, and for the mixer
/// when a fit sounds over a chime and a tick.
constexpr double PEAK_CEILING = -3;

constexpr float MUSIC_QUALITY = 0.1f;
constexpr float EFFECT_QUALITY = 0.4f;

struct SoundEntry {
  std::string name;  // the file's name without ".ogg"
  std::string slot;  // the game's slot it belongs to
  int variant = 0;
  bool music = false;
  double loudness = 0;  // LUFS: integrated for music, over the loudest 0.2 s for effects
};

/// The file name of a slot's take: the slot's own name for the first, "-2", "-3"... after it.
std::string TakeName(const std::string& slot, int variant);
/// Every file: the two tunes, then the effects in the game's slot order, takes together.
const std::vector<SoundEntry>& SoundEntries();
const std::vector<std::string>& SoundNames();
const SoundEntry& EntryNamed(const std::string& name);
bool IsMusic(const std::string& name);

struct MadeSound {
  std::string name;
  bool music = false;
  Pcm pcm;          // what was encoded
  std::string ogg;  // the file
};
MadeSound MakeSound(const std::string& name);

}  // namespace soundgen
