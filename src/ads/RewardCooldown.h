#pragma once
// The rest between two rewarded advertisements: a reward earned makes the next one wait
// SECONDS of wall-clock time, so coins come from watching now and then, not from a loop.
#include <chrono>
#include <optional>

#include "platform/WallClock.h"

namespace wb {

class RewardCooldown {
 public:
  static constexpr double SECONDS = 120.0;

  /// A reward was earned at `at`.
  void Rewarded(WallClock::TimePoint at) { lastReward_ = at; }
  /// Whole seconds to wait from `now`, rounded up; 0 when an advertisement may show. A
  /// clock set back before the last reward waits the whole rest, never longer.
  int SecondsLeft(WallClock::TimePoint now) const {
    if (!lastReward_) return 0;
    const double since = std::chrono::duration<double>(now - *lastReward_).count();
    if (since < 0) return static_cast<int>(SECONDS);
    const double left = SECONDS - since;
    return left <= 0 ? 0 : static_cast<int>(left + 0.999999);
  }

 private:
  std::optional<WallClock::TimePoint> lastReward_;
};

}  // namespace wb
