#pragma once
// The last stage of the desktop's mix: a look-ahead peak limiter on the mixed samples, so that
// no combination of sounds reaches full scale. It delays the sound by a millisecond and a half
// and lowers the gain smoothly before a peak arrives, so the gain never steps (no click) and no
// sample passes the ceiling; after the peak the gain comes back over a short release.
#include <vector>

#include <SDL_stdinc.h>

namespace wb {

class PeakLimiter {
 public:
  /// A ceiling of -1 dB of full scale.
  static constexpr float CEILING = 0.891f;
  static constexpr float LOOKAHEAD_SECONDS = 0.0015f;
  static constexpr float RELEASE_SECONDS = 0.08f;

  PeakLimiter(int channels, int rate);
  /// Limits interleaved 16-bit samples in place (they come out a look-ahead later).
  void Process(Sint16* samples, int frames);
  /// The gain applied to the last frame (1: untouched).
  float Gain() const { return gain_; }
  int LookaheadFrames() const { return lookahead_; }

 private:
  int channels_, lookahead_;
  float releaseStep_;
  std::vector<float> delayed_;   // the last `lookahead_` frames, as they came in
  std::vector<float> needed_;    // the gain each of the last lookahead_ + 1 frames needs
  std::vector<float> released_;  // the last `lookahead_` held gains, whose mean is applied
  int at_ = 0, neededAt_ = 0;
  float releasedLast_ = 1, sum_ = 0, gain_ = 1;
};

}  // namespace wb
