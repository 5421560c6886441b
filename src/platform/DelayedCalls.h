#pragma once
// Calls scheduled a number of seconds of game time ahead, cancellable.
#include <functional>
#include <memory>

namespace wb {

class DelayedCall {
 public:
  DelayedCall() = default;
  void Cancel();
  bool Pending() const;

 private:
  friend class DelayedCalls;
  std::weak_ptr<struct DelayedEntry> entry_;
};

class DelayedCalls {
 public:
  /// Runs `fn` once, `seconds` from now (on the first frame whose time reaches it).
  static DelayedCall After(float seconds, std::function<void()> fn);
  /// Advances by the frame's time and runs what is due, in the order they fall due.
  static void Advance(float deltaTime);
  static void CancelAll();
  static int PendingCount();
};

}  // namespace wb
