#pragma once
// Game time. The front end advances it once per frame with the real elapsed time; tests
// advance it by exact steps. Nothing in the game reads the wall clock.
#include <cstdint>

namespace wb {

class FrameClock {
 public:
  /// The longest step one frame may take: after a stall the game slows rather than jumps.
  static constexpr float MAX_STEP = 0.1f;

  static void Advance(float seconds);
  /// Raises (or restores) the cap for the frames to come: a front end whose frames are spaced
  /// out on purpose, while nothing moves, lets each take its whole gap so the clock keeps real
  /// time. Never below MAX_STEP; Reset restores MAX_STEP.
  static void SetMaxStep(float seconds);
  static float MaxStep();
  static float DeltaTime();
  static double Time();
  static std::uint64_t FrameCount();
  static void SetTargetFrameRate(int fps);
  static int TargetFrameRate();
  static void Reset();
};

}  // namespace wb
