#include "platform/Routine.h"

#include <algorithm>
#include <vector>

#include "platform/Component.h"
#include "platform/EngineServices.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"

namespace wb {
namespace detail {
struct RoutineState {
  coro::coroutine_handle<Routine::promise_type> handle;
  Ref<Component> owner;
  bool hasOwner = false;
  bool done = false;
  float waited = 0;
  // The frame it was started in: its first step ran then, so that frame does not step it again.
  std::uint64_t startedFrame = 0;

  ~RoutineState() {
    if (handle) handle.destroy();
  }
  bool OwnerGone() const { return hasOwner && (!owner || !owner->ActiveAndEnabled()); }
  // Runs the routine up to its next wait; done when it returns or fails.
  void Step() {
    auto& p = handle.promise();
    p.waitSeconds = 0;
    p.waitFor.reset();
    waited = 0;
    handle.resume();
    if (handle.done()) {
      done = true;
      if (p.error) {
        try {
          std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
          Log::Error(std::string("a routine failed: ") + e.what());
        } catch (...) {
          Log::Error("a routine failed");
        }
      }
    }
  }
};
}  // namespace detail

namespace detail {
struct RoutineList {
  std::vector<std::shared_ptr<RoutineState>> running;
};
RoutineList* MakeRoutineList() { return new RoutineList(); }
void Destroy(RoutineList* state) { delete state; }
}  // namespace detail

namespace {
std::vector<std::shared_ptr<detail::RoutineState>>& Running() { return EngineServices::Current().Routines().running; }
}  // namespace

void RoutineHandle::Stop() {
  if (state_) state_->done = true;
}
bool RoutineHandle::Running() const { return state_ && !state_->done; }

RoutineHandle Routines::Start(Routine routine, Component* owner) {
  auto state = std::make_shared<detail::RoutineState>();
  state->handle = routine.Release();
  if (owner) {
    state->owner = owner->Handle();
    state->hasOwner = true;
  }
  state->startedFrame = FrameClock::FrameCount();
  if (!state->handle) {
    state->done = true;
    return RoutineHandle(state);
  }
  state->Step();
  if (!state->done) Running().push_back(state);
  return RoutineHandle(state);
}

void Routines::Advance(float dt) {
  auto snapshot = Running();  // routines may start others while they run
  for (auto& s : snapshot) {
    if (s->done || s->startedFrame == FrameClock::FrameCount()) continue;
    if (s->OwnerGone()) {
      s->done = true;
      continue;
    }
    auto& p = s->handle.promise();
    if (p.waitFor) {
      if (!p.waitFor->done) continue;
    } else if (p.waitSeconds > 0) {
      s->waited += dt;
      if (s->waited + 1e-6f < p.waitSeconds) continue;
    }
    s->Step();
  }
  auto& running = Running();
  running.erase(std::remove_if(running.begin(), running.end(), [](auto& s) { return s->done; }), running.end());
}

void Routines::StopAll() {
  for (auto& s : Running()) s->done = true;
  Running().clear();
}

int Routines::RunningCount() {
  int n = 0;
  for (auto& s : Running()) n += !s->done;
  return n;
}

}  // namespace wb
