#include "platform/FramePacer.h"

namespace wb {

void FramePacer::FrameDone(bool drew, bool somethingDue) {
  bool moving = drew && lastDrew_;
  lastDrew_ = drew;
  if (moving || somethingDue) quietFrames_ = 0;
  else if (quietFrames_ < QUIET_FRAMES_BEFORE_IDLE) ++quietFrames_;
}

}  // namespace wb
