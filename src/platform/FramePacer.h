#pragma once
// How often a front end runs frames. While anything moves, at the game's frame rate. When the
// screen has not changed for half a second and nothing is due (Engine::SomethingDue), the game
// still runs its clock (the time bar moves about a pixel a second) but five times a second
// only, each frame taking the whole wait so the clock keeps real time; input, anything due, or
// two changed frames in a row (something moves) bring the full rate back at once. A lone
// changed frame (the time bar's next pixel) does not count as moving, so a dense screen whose
// bar steps every few frames still comes to rest.
#include "platform/FrameClock.h"

namespace wb {

class FramePacer {
 public:
  static constexpr int QUIET_FRAMES_BEFORE_IDLE = 15;
  static constexpr float IDLE_FRAME_SECONDS = 0.2f;

  /// After each frame: whether it drew anything, and whether something is due.
  void FrameDone(bool drew, bool somethingDue);
  /// Input reached the game: the next frame comes at once if idle, and the full rate is back.
  void InputArrived() { quietFrames_ = 0; }

  bool Idle() const { return quietFrames_ >= QUIET_FRAMES_BEFORE_IDLE; }
  /// Seconds from the start of one frame to the start of the next.
  float Gap(float frameSeconds) const { return Idle() ? IDLE_FRAME_SECONDS : frameSeconds; }
  /// The longest step the coming frame may take (FrameClock::Advance): a whole idle wait.
  float LongestStep() const { return Idle() ? 2 * IDLE_FRAME_SECONDS : FrameClock::MAX_STEP; }

 private:
  int quietFrames_ = 0;
  bool lastDrew_ = false;
};

}  // namespace wb
