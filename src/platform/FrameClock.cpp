#include "platform/FrameClock.h"

#include <algorithm>

#include "platform/EngineServices.h"

namespace wb {
namespace detail {
struct ClockState {
  float delta = 0;
  double time = 0;
  std::uint64_t frames = 0;
  int targetFps = 60;
  float maxStep = FrameClock::MAX_STEP;
};
ClockState* MakeClockState() { return new ClockState(); }
void Destroy(ClockState* state) { delete state; }
}  // namespace detail

namespace {
detail::ClockState& State() { return EngineServices::Current().Clock(); }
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
  State() = detail::ClockState{};
  State().targetFps = fps;
}

}  // namespace wb
