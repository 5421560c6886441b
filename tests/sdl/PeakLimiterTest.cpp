// The limiter on the desktop's mixed output: whatever comes in, nothing leaves above its
// ceiling, the gain moves in ramps rather than steps, and sound under the ceiling passes
// untouched (a look-ahead later).
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "frontends/sdl/PeakLimiter.h"

namespace wb {
namespace {

constexpr int RATE = 44100;

std::vector<Sint16> Stereo(int frames, const std::function<double(int)>& wave) {
  std::vector<Sint16> s(static_cast<std::size_t>(frames) * 2);
  for (int f = 0; f < frames; ++f) s[f * 2] = s[f * 2 + 1] = static_cast<Sint16>(std::lround(wave(f)));
  return s;
}

TEST(PeakLimiterTest, NothingLeavesAboveTheCeilingAndTheGainNeverSteps) {
  const double ceiling = PeakLimiter::CEILING * 32767;
  struct Case {
    const char* what;
    std::function<double(int)> wave;
  } cases[] = {
      {"a sum clipped at full scale", [](int f) { return std::clamp(60000 * std::sin(f * 0.07), -32767.0, 32767.0); }},
      {"a lone spike in silence", [](int f) { return f == 3000 ? 32767.0 : 0.0; }},
      {"a loud burst over a quiet tone",
       [](int f) { return 3000 * std::sin(f * 0.05) + (f > 2000 && f < 2600 ? 31000 * std::sin(f * 0.3) : 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PeakLimiter limiter(2, RATE);
    std::vector<Sint16> s = Stereo(8000, c.wave);
    float largestGainStep = 0, last = 1;
    // Buffers of 512 frames, as the device asks for them.
    for (int at = 0; at < 8000; at += 512) {
      int n = std::min(512, 8000 - at);
      for (int f = 0; f < n; ++f) {
        limiter.Process(&s[(at + f) * 2], 1);
        largestGainStep = std::max(largestGainStep, std::fabs(limiter.Gain() - last));
        last = limiter.Gain();
      }
    }
    for (Sint16 x : s) EXPECT_LE(std::abs(x), ceiling + 1);
    EXPECT_LT(largestGainStep, 0.05f);
  }
}

TEST(PeakLimiterTest, SoundUnderTheCeilingPassesUntouchedALookAheadLater) {
  PeakLimiter limiter(2, RATE);
  auto wave = [](int f) { return 20000 * std::sin(f * 0.05); };
  std::vector<Sint16> s = Stereo(4096, wave);
  limiter.Process(s.data(), 4096);
  const int delay = limiter.LookaheadFrames();
  for (int f = delay; f < 4096; ++f) ASSERT_NEAR(s[f * 2], std::lround(wave(f - delay)), 1) << f;
  EXPECT_FLOAT_EQ(limiter.Gain(), 1.f);
}

TEST(PeakLimiterTest, TheGainComesBackAfterAPeak) {
  PeakLimiter limiter(2, RATE);
  std::vector<Sint16> s = Stereo(RATE / 2, [](int f) { return f < 1000 ? 32767.0 : 10000.0; });
  limiter.Process(s.data(), RATE / 2);
  EXPECT_FLOAT_EQ(limiter.Gain(), 1.f) << "still held down half a second after the peak";
}

}  // namespace
}  // namespace wb
