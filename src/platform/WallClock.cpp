/*
 * Supplies the system's time through one shared clock object and turns moments into local text.
 */
#include "platform/WallClock.h"

#include <ctime>

namespace wb {
namespace {
class SystemWallClock : public WallClock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
};
}  // namespace

const WallClock& WallClock::System() {
  static const SystemWallClock clock;
  return clock;
}

std::string WallClock::FormatLocal(TimePoint time, const char* format) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[128];
  std::size_t length = std::strftime(text, sizeof text, format, &local);
  // strftime returns 0 when the text and its terminator do not fit, which gives an empty string.
  return std::string(text, length);
}

}  // namespace wb
