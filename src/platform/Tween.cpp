#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/EngineServices.h"
#include "platform/Graphic.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace wb {
namespace detail {

constexpr double kEndless = std::numeric_limits<double>::infinity();

struct TweenCore {
  virtual ~TweenCore() = default;

  float duration = 0;
  float delay = 0;
  float delayElapsed = 0;
  Ease ease = Ease::Default;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool autoKill = true;
  bool playing = true;
  bool backwards = false;
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool nested = false;
  bool hasTarget = false;
  bool timeline = false;  // a sequence (asked every frame whether anything is scheduled)
  std::weak_ptr<const bool> target;
  double position = 0;  // time played over all loops, delay excluded
  std::function<void()> onComplete, onRewind, onUpdate;

  double Total() const { return loops < 0 ? kEndless : static_cast<double>(duration) * std::max(1, loops); }
  bool TargetGone() const { return hasTarget && target.expired(); }

  /// Remembers the values it starts from; called when the tween first begins.
  virtual void Capture() {}
  /// Shows the tween at eased progress p of one loop.
  virtual void Apply(float p) {}
  /// Sequences override to place their children.
  virtual void ShowAt(double loopTime, bool movingForward) {
    float p = duration > 0 ? static_cast<float>(loopTime / duration) : 1.f;
    Apply(Evaluate(ease, p));
  }

  double LoopTime(double pos, int* loopIndex = nullptr) const {
    if (duration <= 0) return 0;
    double total = Total();
    int index = static_cast<int>(std::floor(pos / duration));
    double local = pos - index * static_cast<double>(duration);
    if (pos >= total) {  // finished: the end of the last loop
      index = std::max(1, loops) - 1;
      local = duration;
    }
    if (loopType == LoopType::Yoyo && (index % 2) == 1) local = duration - local;
    if (loopIndex) *loopIndex = index;
    return local;
  }

  void Goto(double pos, bool movingForward) {
    if (!started) {
      started = true;
      Capture();
    }
    if (TargetGone()) return;
    ShowAt(LoopTime(pos), movingForward);
  }

  void Finish() {
    complete = true;
    playing = false;
    if (onComplete) {
      auto fn = onComplete;  // the callback may kill or rebuild this tween
      fn();
    }
    if (autoKill && !nested) killed = true;
  }

  void Advance(float dt) {
    if (killed || !playing) return;
    if (TargetGone()) {
      killed = true;
      return;
    }
    if (!backwards && delayElapsed < delay) {
      delayElapsed += dt;
      if (delayElapsed < delay) return;
      dt = delayElapsed - delay;
      delayElapsed = delay;
    }
    double total = Total();
    if (!backwards) {
      position = std::min(total, position + dt);
      Goto(position, true);
      if (onUpdate) onUpdate();
      if (position >= total) Finish();
    } else {
      position = std::max(0.0, position - dt);
      Goto(position, false);
      if (onUpdate) onUpdate();
      if (position <= 0) {
        playing = false;
        if (onRewind) {
          auto fn = onRewind;
          fn();
        }
      }
    }
  }
};

template <class T>
struct ValueTween : TweenCore {
  std::function<T()> get;
  std::function<void(T)> set;
  T from{}, to{};
  void Capture() override {
    if (!TargetGone()) from = get();
  }
  void Apply(float p) override {
    if (!TargetGone()) set(Lerp(from, to, p));
  }
};

struct SequenceItem {
  double start = 0;
  std::shared_ptr<TweenCore> tween;  // or a callback
  std::function<void()> callback;
  bool endReported = false;
};

struct SequenceCore : TweenCore {
  std::vector<SequenceItem> items;
  double lastInsertStart = 0;
  double lastTime = -1;  // the timeline time shown last; -1 before the first frame

  SequenceCore() {
    ease = Ease::Linear;
    timeline = true;
  }

  void Recompute() {
    double end = 0;
    for (auto& item : items) end = std::max(end, item.start + (item.tween ? item.tween->Total() : 0.0));
    duration = static_cast<float>(end);
  }

  void ShowAt(double loopTime, bool movingForward) override {
    double t = duration > 0 ? Evaluate(ease, static_cast<float>(loopTime / duration)) * duration : 0;
    // Items not yet reached go back to their start first, so that an item that has begun wins
    // where two animate the same property.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!it->tween || t >= it->start) continue;
      if (it->tween->started) it->tween->Goto(0, false);
      it->endReported = false;
    }
    for (auto& item : items) {
      if (item.callback) {
        if (movingForward && lastTime < item.start && item.start <= t) item.callback();
        continue;
      }
      if (t < item.start) continue;
      auto& child = *item.tween;
      double local = std::min(t - item.start, child.Total());
      child.Goto(local, movingForward);
      if (movingForward && !item.endReported && local >= child.Total()) {
        item.endReported = true;
        if (child.onComplete) child.onComplete();
      }
    }
    lastTime = t;
  }
};

}  // namespace detail

using detail::TweenCore;

namespace detail {
struct TweenManagerState {
  std::vector<std::shared_ptr<TweenCore>> running;
  std::vector<std::shared_ptr<TweenCore>> iterating;
  int capacity = 0;
};
TweenManagerState* MakeTweenManagerState() { return new TweenManagerState(); }
void Destroy(TweenManagerState* state) { delete state; }
}  // namespace detail

namespace {
detail::TweenManagerState& Manager() { return EngineServices::Current().Tweens(); }
std::shared_ptr<TweenCore> Register(std::shared_ptr<TweenCore> core) {
  Manager().running.push_back(core);
  return core;
}
void Adopt(detail::SequenceCore& seq, const Tween& tween, double start) {
  const auto& core = tween.Core();
  if (!core || core->killed || core->nested) return;
  core->nested = true;
  core->playing = true;
  core->loops = core->loops < 0 ? 1 : core->loops;  // an endless child would never end the timeline
  core->delay = 0;
  seq.items.push_back({start, core, nullptr, false});
  seq.lastInsertStart = start;
  seq.Recompute();
}
}  // namespace

// --- Tween -------------------------------------------------------------------------------------
Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    core_->loops = loops == 0 ? 1 : loops;
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnRewind(std::function<void()> fn) {
  if (core_) core_->onRewind = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (core_) core_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::Pause() {
  if (IsActive()) core_->playing = false;
  return *this;
}
Tween& Tween::Play() {
  if (IsActive() && !core_->complete) core_->playing = true;
  return *this;
}

void Tween::PlayForward() {
  if (!IsActive()) return;
  core_->backwards = false;
  if (core_->position < core_->Total()) {
    core_->complete = false;
    core_->playing = true;
  }
}

void Tween::PlayBackwards() {
  if (!IsActive()) return;
  core_->backwards = true;
  core_->complete = false;
  core_->playing = core_->position > 0;
}

void Tween::Rewind(bool includeDelay) {
  if (!IsActive()) return;
  core_->position = 0;
  if (includeDelay) core_->delayElapsed = 0;
  if (core_->started) core_->Goto(0, false);
  if (auto* seq = dynamic_cast<detail::SequenceCore*>(core_.get())) {
    seq->lastTime = -1;
    for (auto& item : seq->items) item.endReported = false;
  }
  core_->complete = false;
  core_->playing = false;
  core_->backwards = false;
}

void Tween::Restart() {
  Rewind(true);
  if (IsActive()) core_->playing = true;
}

void Tween::Complete() {
  if (!IsActive() || core_->complete || core_->loops < 0) return;
  core_->position = core_->Total();
  core_->Goto(core_->position, true);
  core_->Finish();
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete && !core_->complete && core_->loops >= 0) {
    core_->position = core_->Total();
    core_->Goto(core_->position, true);
    core_->complete = true;
    if (core_->onComplete) {
      auto fn = core_->onComplete;
      fn();
    }
  }
  core_->killed = true;
  core_->playing = false;
}

bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && core_->playing; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
bool Tween::IsBackwards() const { return core_ && core_->backwards; }
float Tween::Duration() const { return core_ ? core_->duration : 0; }
float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->LoopTime(core_->position)) : 0; }

// --- Sequence ----------------------------------------------------------------------------------
namespace {
detail::SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
  return core && !core->killed ? static_cast<detail::SequenceCore*>(core.get()) : nullptr;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* seq = AsSequence(core_)) Adopt(*seq, tween, seq->duration);
  return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
  if (auto* seq = AsSequence(core_)) Adopt(*seq, tween, seq->lastInsertStart);
  return *this;
}
Sequence& Sequence::Insert(float atTime, const Tween& tween) {
  if (auto* seq = AsSequence(core_)) Adopt(*seq, tween, std::max(0.f, atTime));
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* seq = AsSequence(core_)) {
    auto wait = Tweens::Wait(seconds);
    Adopt(*seq, wait, seq->duration);
  }
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* seq = AsSequence(core_)) seq->items.push_back({seq->duration, nullptr, std::move(fn), false});
  return *this;
}
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
  if (auto* seq = AsSequence(core_)) {
    seq->items.push_back({std::max(0.f, atTime), nullptr, std::move(fn), false});
    seq->Recompute();
  }
  return *this;
}

// --- Factories ---------------------------------------------------------------------------------
namespace {
template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T to, float duration, const LifeToken& target) {
  auto core = std::make_shared<detail::ValueTween<T>>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->to = to;
  core->duration = std::max(0.f, duration);
  if (target) {
    core->hasTarget = true;
    core->target = target;
  }
  return Tween(Register(core));
}
}  // namespace

Tween Tweens::Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                    const LifeToken& target) {
  return MakeValue<float>(std::move(get), std::move(set), to, duration, target);
}
Tween Tweens::Vector(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration,
                     const LifeToken& target) {
  return MakeValue<Vec2>(std::move(get), std::move(set), to, duration, target);
}
Tween Tweens::Colour(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                     const LifeToken& target) {
  return MakeValue<Color>(std::move(get), std::move(set), to, duration, target);
}

Tween Tweens::AnchoredPosition(UiRect& rect, Vec2 to, float duration) {
  UiRect* r = &rect;
  return Vector([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, to, duration,
                rect.Object().Life());
}
Tween Tweens::AnchoredPositionX(UiRect& rect, float to, float duration) {
  UiRect* r = &rect;
  return Float([r] { return r->anchoredPosition.x; }, [r](float v) { r->anchoredPosition.x = v; }, to, duration,
               rect.Object().Life());
}
Tween Tweens::WorldPosition(UiRect& rect, Vec2 to, float duration) {
  UiRect* r = &rect;
  return Vector([r] { return r->WorldPosition(); }, [r](Vec2 v) { r->SetWorldPosition(v); }, to, duration,
                rect.Object().Life());
}
Tween Tweens::Size(UiRect& rect, Vec2 to, float duration) {
  UiRect* r = &rect;
  return Vector([r] { return r->Size(); }, [r](Vec2 v) { r->SetSize(v); }, to, duration, rect.Object().Life());
}
Tween Tweens::Scale(UiRect& rect, Vec2 to, float duration) {
  UiRect* r = &rect;
  return Vector([r] { return r->localScale; }, [r](Vec2 v) { r->localScale = v; }, to, duration, rect.Object().Life());
}
Tween Tweens::Colour(Graphic& graphic, Color to, float duration) {
  Graphic* g = &graphic;
  return Colour([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, to, duration, graphic.Life());
}
Tween Tweens::Alpha(Graphic& graphic, float to, float duration) {
  Graphic* g = &graphic;
  return Float([g] { return g->GetColor().a; },
               [g](float a) {
                 Color c = g->GetColor();
                 c.a = a;
                 g->SetColor(c);
               },
               to, duration, graphic.Life());
}
Tween Tweens::Wait(float duration) {
  auto core = std::make_shared<TweenCore>();
  core->duration = std::max(0.f, duration);
  return Tween(Register(core));
}

Sequence Tweens::NewSequence() { return Sequence(Register(std::make_shared<detail::SequenceCore>())); }

void Tweens::SetCapacity(int tweens, int sequences) {
  auto& m = Manager();
  m.capacity = std::max(0, tweens) + std::max(0, sequences);
  m.running.reserve(m.capacity);
  m.iterating.reserve(m.capacity);
}
int Tweens::Capacity() { return Manager().capacity; }

void Tweens::Advance(float deltaTime) {
  auto& m = Manager();
  // Drop the nested and the killed before running: nested tweens are driven by their sequence.
  m.running.erase(std::remove_if(m.running.begin(), m.running.end(), [](auto& c) { return c->killed || c->nested; }),
                  m.running.end());
  m.iterating.assign(m.running.begin(), m.running.end());
  for (auto& core : m.iterating) core->Advance(deltaTime);
  m.iterating.clear();
  m.running.erase(std::remove_if(m.running.begin(), m.running.end(), [](auto& c) { return c->killed; }),
                  m.running.end());
}

void Tweens::KillAll() {
  for (auto& c : Manager().running) c->killed = true;
  Manager().running.clear();
}

int Tweens::RunningCount() {
  int n = 0;
  for (auto& c : Manager().running) n += !c->killed && !c->nested;
  return n;
}

bool Tweens::AnyScheduled() {
  for (auto& c : Manager().running)
    if (!c->killed && !c->nested && c->playing && (c->delayElapsed < c->delay || c->timeline)) return true;
  return false;
}

}  // namespace wb
