#pragma once
// A stopwatch on the wall clock: it starts when made and tells the seconds since.
#include "platform/WallClock.h"

namespace wb {

class SimpleTimer {
 public:
  explicit SimpleTimer(const WallClock& clock = WallClock::System()) : clock_(&clock), generationTime_(clock.Now()) {}

  WallClock::TimePoint GenerationTime() const { return generationTime_; }
  /// Seconds from the moment the timer was made to now, with fractions.
  double GetElapsedTime() const { return std::chrono::duration<double>(clock_->Now() - generationTime_).count(); }

 private:
  const WallClock* clock_;
  WallClock::TimePoint generationTime_;
};

}  // namespace wb
