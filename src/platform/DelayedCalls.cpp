#include "platform/DelayedCalls.h"

#include <algorithm>
#include <vector>

#include "platform/EngineServices.h"

namespace wb {

struct DelayedEntry {
  double dueAt;
  std::uint64_t order;
  std::function<void()> fn;
  bool cancelled = false;
};

namespace detail {
struct DelayedState {
  double now = 0;
  std::uint64_t nextOrder = 0;
  std::vector<std::shared_ptr<DelayedEntry>> entries;
};
DelayedState* MakeDelayedState() { return new DelayedState(); }
void Destroy(DelayedState* state) { delete state; }
}  // namespace detail

namespace {
detail::DelayedState& State() { return EngineServices::Current().Delayed(); }
}  // namespace

void DelayedCall::Cancel() {
  if (auto e = entry_.lock()) e->cancelled = true;
}
bool DelayedCall::Pending() const {
  auto e = entry_.lock();
  return e && !e->cancelled;
}

DelayedCall DelayedCalls::After(float seconds, std::function<void()> fn) {
  auto& s = State();
  auto entry =
      std::make_shared<DelayedEntry>(DelayedEntry{s.now + std::max(0.f, seconds), s.nextOrder++, std::move(fn)});
  s.entries.push_back(entry);
  DelayedCall call;
  call.entry_ = entry;
  return call;
}

void DelayedCalls::Advance(float deltaTime) {
  auto& s = State();
  s.now += deltaTime;
  // A call may schedule or cancel others; take out what is due first, then run it in order.
  std::vector<std::shared_ptr<DelayedEntry>> due;
  for (auto& e : s.entries)
    if (!e->cancelled && e->dueAt <= s.now + 1e-9) due.push_back(e);
  std::sort(due.begin(), due.end(),
            [](auto& a, auto& b) { return a->dueAt != b->dueAt ? a->dueAt < b->dueAt : a->order < b->order; });
  s.entries.erase(std::remove_if(s.entries.begin(), s.entries.end(),
                                 [&](auto& e) { return e->cancelled || e->dueAt <= s.now + 1e-9; }),
                  s.entries.end());
  for (auto& e : due) {
    if (e->cancelled) continue;
    e->cancelled = true;  // no longer pending
    e->fn();
  }
}

void DelayedCalls::CancelAll() {
  for (auto& e : State().entries) e->cancelled = true;
  State().entries.clear();
}

int DelayedCalls::PendingCount() {
  int n = 0;
  for (auto& e : State().entries) n += !e->cancelled;
  return n;
}

}  // namespace wb
