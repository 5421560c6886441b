#pragma once
// Routines: functions that run over several frames, written as C++20 coroutines.
//
//   Routine Glide(Ref<Block> block) {
//     while (...) { step(); co_await NextFrame{}; }
//     co_await WaitSeconds{0.5f};
//   }
//   RoutineHandle h = Routines::Start(Glide(block), this);
//
// A routine advances once per frame, after the components' Update. It stops when it returns,
// when stopped through its handle, or when the component that started it is destroyed or
// its object is no longer active.
#if __has_include(<coroutine>)
#include <coroutine>
namespace wb::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace wb::coro
#else
// The browser toolchain's library still keeps coroutines under experimental.
#include <experimental/coroutine>
namespace wb::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace wb::coro
#endif
#include <exception>
#include <memory>

#include "platform/Ref.h"

namespace wb {

class Component;

struct NextFrame {};
struct WaitSeconds {
  float seconds;
};

namespace detail {
struct RoutineState;
}

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  void Stop();
  bool Running() const;
  const std::shared_ptr<detail::RoutineState>& State() const { return state_; }

 private:
  std::shared_ptr<detail::RoutineState> state_;
};

class Routine {
 public:
  struct promise_type {
    // What the routine waits for before its next step.
    float waitSeconds = 0;
    std::shared_ptr<detail::RoutineState> waitFor;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    coro::suspend_always await_transform(NextFrame) {
      waitSeconds = 0;
      return {};
    }
    coro::suspend_always await_transform(WaitSeconds w) {
      waitSeconds = w.seconds;
      return {};
    }
    coro::suspend_always await_transform(const RoutineHandle& other) {
      waitFor = other.State();
      return {};
    }
  };

  explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  coro::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  coro::coroutine_handle<promise_type> handle_;
};

class Routines {
 public:
  /// Starts the routine; its first step runs at once (up to its first wait).
  static RoutineHandle Start(Routine routine, Component* owner = nullptr);
  static void Advance(float deltaTime);
  static void StopAll();
  static int RunningCount();
};

}  // namespace wb
