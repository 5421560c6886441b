#include "frontends/sdl/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wb {

PeakLimiter::PeakLimiter(int channels, int rate)
    : channels_(std::max(1, channels)),
      lookahead_(std::max(1, static_cast<int>(LOOKAHEAD_SECONDS * static_cast<float>(rate)))),
      releaseStep_(1.f / (RELEASE_SECONDS * static_cast<float>(rate))),
      delayed_(static_cast<std::size_t>(lookahead_ * channels_), 0.f),
      needed_(static_cast<std::size_t>(lookahead_ + 1), 1.f),
      released_(static_cast<std::size_t>(lookahead_), 1.f),
      sum_(static_cast<float>(lookahead_)) {}

// The gain a frame needs is held for the look-ahead (the least of the last few frames' needs)
// and then averaged over the same span: the average of values none above the need of the frame
// that comes out now, so that frame stays under the ceiling, and a ramp instead of a step.
void PeakLimiter::Process(Sint16* samples, int frames) {
  const float full = 32767.f;
  for (int f = 0; f < frames; ++f) {
    Sint16* frame = samples + static_cast<std::ptrdiff_t>(f) * channels_;
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c] / full));
    needed_[neededAt_] = peak > CEILING ? CEILING / peak : 1.f;
    neededAt_ = (neededAt_ + 1) % static_cast<int>(needed_.size());
    float held = *std::min_element(needed_.begin(), needed_.end());
    float released = std::min(held, releasedLast_ + releaseStep_);
    releasedLast_ = released;
    sum_ += released - released_[at_];
    released_[at_] = released;
    gain_ = std::min(1.f, sum_ / static_cast<float>(lookahead_));
    for (int c = 0; c < channels_; ++c) {
      float& slot =
          delayed_[static_cast<std::size_t>(at_) * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)];
      float out = slot * gain_;
      slot = frame[c] / full;
      frame[c] = static_cast<Sint16>(std::lround(std::clamp(out, -CEILING, CEILING) * full));
    }
    at_ = (at_ + 1) % lookahead_;
    if (at_ == 0) sum_ = std::accumulate(released_.begin(), released_.end(), 0.f);  // no drift over hours
  }
}

}  // namespace wb
