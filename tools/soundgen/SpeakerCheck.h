#pragma once
// How each effect fares on a phone's small speaker, against the music it plays over: the share
// of its energy above 400 Hz, and its loudness through the speaker over the music's. Each has a
// line under which the effect would be lost on a phone.
#include "OggFile.h"
#include "SoundCatalogue.h"

namespace soundgen {

struct SpeakerMeasure {
  double shareAbove400 = 0, shareLine = 0;
  double overMusic = 0, overMusicLine = 0;  // dB
  bool Passes() const { return shareAbove400 >= shareLine && overMusic >= overMusicLine; }
};

class SpeakerCheck {
 public:
  /// Most of every effect's energy lies above 400 Hz.
  static constexpr double SHARE_LINE = 0.6;

  SpeakerCheck(const Pcm& titleMusic, const Pcm& playMusic);
  double TitleMusicLoudness() const { return titleMusic_; }
  double PlayMusicLoudness() const { return playMusic_; }
  /// The effect against the louder of the two tunes.
  SpeakerMeasure Measure(const SoundEntry& entry, const Pcm& effect) const;
  /// How far over the music an effect of that slot must stand on a phone (dB; a drag's tick,
  /// short and frequent, may sit a little under it).
  static double OverMusicLine(const std::string& slot);

 private:
  double titleMusic_, playMusic_;
};

}  // namespace soundgen
