#pragma once
// A developer aid: the digit key 1 takes a screenshot of the whole scene at 768 x 1280 into
// the data folder, logs where it went and asks the system to open it.
#include <string>

#include "platform/Component.h"
#include "platform/WallClock.h"

namespace wb {

class ScreenShooter : public Component {
 public:
  static constexpr int SHOT_WIDTH = 768;
  static constexpr int SHOT_HEIGHT = 1280;

  void SetTransparent(bool transparent) { isTransparent_ = transparent; }
  /// The clock the file names take their date and time from (tests pass their own).
  void SetClock(const WallClock& clock) { clock_ = &clock; }

  /// Lays the scene out for the picture's size, draws it off screen, writes the file, lays the
  /// scene out again for the screen. The path written, or empty when it failed.
  std::string Shot();
  /// "<data folder>/screen_<width>x<height>_<local date and time>.png".
  std::string ScreenShotName(int width, int height) const;

  void Update(float deltaTime) override;

 private:
  bool isTransparent_ = false;
  const WallClock* clock_ = &WallClock::System();
};

}  // namespace wb
