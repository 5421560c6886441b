#pragma once
// How each sound slot behaves in the mix, beside what the slot table says it is: how many
// takes it has and how one is picked, how closely two of its plays may follow each other, how
// many may sound at once, whether the music ducks under it, and what a phone's vibration does
// with it. Plain values: the sound manager applies them, tests read them.
#include <string>
#include <string_view>
#include <vector>

namespace wb {

enum class TakePick {
  /// A random take, never the one heard last: a drag's ticks do not repeat one sample.
  Random,
  /// One step higher at each play while the plays come in a run (the stars of a clear, a run
  /// of right answers): the next take, or the one take a step of `steps` higher in pitch. The
  /// run starts again after `runGap` or at a play of `resetBy`.
  Climb,
};

/// What the device's vibration does at a sound, where the device has one.
enum class Haptic { None, Tap, Pattern };

struct SoundRule {
  std::string_view slot;
  int takes = 1;
  TakePick pick = TakePick::Random;
  /// Seconds under which a second play of this sound is dropped.
  float minGap = 0.06f;
  /// Plays counted through PlayAutoVolume, at most this many at once (0: played plainly).
  int voices = 0;
  /// A block was picked up: a tick asked for in the same frame is dropped.
  bool pickUp = false;
  bool skipsPickUpFrame = false;
  /// Seconds the music stays ducked under the sound (0: it is not).
  float duckSeconds = 0;
  std::vector<std::string_view> resetBy;
  float runGap = 0;
  /// A climb played from one take: the semitones of each step over it (memory for one take
  /// instead of one a step).
  std::vector<float> steps;
  Haptic haptic = Haptic::None;
};

/// The rule of the slot of that name; a plain rule (one take, the common gap) for another.
const SoundRule& SoundRuleOf(std::string_view slot);

/// The file name of a slot's take: the slot's own name for the first, "-2", "-3"... after it.
std::string TakeName(std::string_view slot, int take);

}  // namespace wb
