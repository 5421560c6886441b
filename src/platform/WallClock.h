#pragma once
// Wall-clock time, for the few rules that count real time, time spent in the background
// included (the spacing of advertisements, the names of screenshots). Game time is the frame
// clock's; this one is read only where a rule asks for the date and time. Tests pass a clock
// of their own.
#include <chrono>
#include <string>

namespace wb {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  virtual ~WallClock() = default;
  /// The present moment (UTC).
  virtual TimePoint Now() const = 0;

  /// The system's clock.
  static const WallClock& System();
  /// `time` in the device's local time zone, written with strftime's `format`.
  static std::string FormatLocal(TimePoint time, const char* format);
};

/// A clock that stands still until moved (tests).
class ManualWallClock : public WallClock {
 public:
  explicit ManualWallClock(TimePoint start = TimePoint{}) : now_(start) {}
  TimePoint Now() const override { return now_; }
  void Set(TimePoint time) { now_ = time; }
  void Advance(double seconds) {
    now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
  }

 private:
  TimePoint now_;
};

}  // namespace wb
