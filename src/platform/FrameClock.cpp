#include "platform/FrameClock.h"

#include <algorithm>

namespace wb {
namespace {
struct ClockState {
  float delta = 0;
  double time = 0;
  std::uint64_t frames = 0;
  int targetFps = 60;
  float maxStep = FrameClock::MAX_STEP;
};
ClockState& State() {
  static ClockState state;
  return state;
}
}  // namespace

void FrameClock::Advance(float seconds) {
  auto& s = State();
  s.delta = std::clamp(seconds, 0.f, s.maxStep);
  s.time += s.delta;
  ++s.frames;
}
float FrameClock::DeltaTime() { return State().delta; }
double FrameClock::Time() { return State().time; }
std::uint64_t FrameClock::FrameCount() { return State().frames; }
void FrameClock::SetTargetFrameRate(int fps) { State().targetFps = std::clamp(fps, 1, 240); }
int FrameClock::TargetFrameRate() { return State().targetFps; }
void FrameClock::SetMaxStep(float seconds) { State().maxStep = std::max(seconds, MAX_STEP); }
float FrameClock::MaxStep() { return State().maxStep; }
void FrameClock::Reset() {
  int fps = State().targetFps;
  State() = ClockState{};
  State().targetFps = fps;
}

}  // namespace wb
