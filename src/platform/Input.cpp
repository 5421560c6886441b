#include "platform/Input.h"

#include <algorithm>
#include <map>

#include "platform/EngineServices.h"
#include "platform/Graphic.h"
#include "platform/InputGroup.h"
#include "platform/Scene.h"

namespace wb {
namespace detail::input {

enum class EventKind { Down, Move, Up, Cancel, Wheel, WheelPixels };
struct QueuedEvent {
  EventKind kind;
  int pointerId;
  Vec2 position;
  Vec2 delta;
};

struct Press {
  PointerEvent event;
  Ref<Component> pressHandler;
  Ref<Component> releaseHandler;
  Ref<Component> clickHandler;
  Ref<Component> dragHandler;
  bool dragging = false;
};

}  // namespace detail::input

namespace detail {
struct InputState {
  float dragThreshold = 10;
  std::vector<input::QueuedEvent> queue;
  std::vector<Key> keysThisFrame;
  std::vector<std::pair<int, Vec2>> touches;  // pointers down, in press order
  std::map<int, input::Press> presses;
};
InputState* MakeInputState() { return new InputState(); }
void Destroy(InputState* state) { delete state; }
}  // namespace detail

namespace {
using detail::input::EventKind;
using detail::input::Press;
using detail::input::QueuedEvent;

detail::InputState& State() { return EngineServices::Current().Input(); }

template <class Interface>
Component* FindHandler(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->Parent())
    for (auto& c : o->Components())
      if (!c->Destroyed() && c->ActiveAndEnabled() && dynamic_cast<Interface*>(c.get())) return c.get();
  return nullptr;
}

template <class Interface>
Interface* As(const Ref<Component>& ref) {
  Component* c = ref.Get();
  return c && c->ActiveAndEnabled() ? dynamic_cast<Interface*>(c) : nullptr;
}

Ref<Component> HandleOf(Component* c) { return c ? c->Handle() : Ref<Component>(); }

// Depth-first from the last child: the first graphic found is the one drawn on top.
SceneObject* HitInside(SceneObject& object, Vec2 p) {
  if (!object.ActiveSelf() || object.Destroyed()) return nullptr;
  if (auto* group = object.GetComponent<InputGroup>(); group && group->Enabled() && !group->Interactable())
    return nullptr;
  if (auto* clip = object.GetComponent<ClipRect>(); clip && clip->Enabled() && !object.Rect().WorldRect().Contains(p))
    return nullptr;
  auto& children = object.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (auto* hit = HitInside(**it, p)) return hit;
  for (auto& c : object.Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && !g->Destroyed() && g->Enabled() && g->TakesHits() && object.Rect().WorldRect().Contains(p)) return &object;
  }
  return nullptr;
}

void HandleDown(Scene& scene, const QueuedEvent& q) {
  auto& s = State();
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(), [&](auto& t) { return t.first == q.pointerId; }),
                  s.touches.end());
  s.touches.push_back({q.pointerId, q.position});
  Press press;
  press.event.pointerId = q.pointerId;
  press.event.position = press.event.pressPosition = q.position;
  SceneObject* target = Input::HitTest(scene, q.position);
  press.event.pressTarget = target;
  if (target) {
    press.pressHandler = HandleOf(FindHandler<PressHandler>(target));
    press.releaseHandler = HandleOf(FindHandler<ReleaseHandler>(target));
    press.clickHandler = HandleOf(FindHandler<ClickHandler>(target));
    press.dragHandler = HandleOf(FindHandler<DragHandler>(target));
  }
  auto& stored = s.presses[q.pointerId] = press;
  if (auto* h = As<PressHandler>(stored.pressHandler)) h->OnPointerDown(stored.event);
}

void HandleMove(const QueuedEvent& q) {
  auto& s = State();
  for (auto& t : s.touches)
    if (t.first == q.pointerId) t.second = q.position;
  auto it = s.presses.find(q.pointerId);
  if (it == s.presses.end()) return;
  Press& press = it->second;
  press.event.delta = q.position - press.event.position;
  press.event.position = q.position;
  if (!press.dragging && (q.position - press.event.pressPosition).Length() >= s.dragThreshold) {
    press.dragging = true;
    press.event.dragging = true;
    if (auto* h = As<DragHandler>(press.dragHandler)) h->OnBeginDrag(press.event);
  }
  if (press.dragging)
    if (auto* h = As<DragHandler>(press.dragHandler)) h->OnDrag(press.event);
}

void HandleUp(Scene& scene, const QueuedEvent& q, bool cancelled) {
  auto& s = State();
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(), [&](auto& t) { return t.first == q.pointerId; }),
                  s.touches.end());
  auto it = s.presses.find(q.pointerId);
  if (it == s.presses.end()) return;
  Press press = it->second;
  s.presses.erase(it);
  if (cancelled) {
    press.event.delta = {0, 0};
    press.event.cancelled = true;
  } else {
    press.event.delta = q.position - press.event.position;
    press.event.position = q.position;
  }
  if (auto* h = As<ReleaseHandler>(press.releaseHandler)) h->OnPointerUp(press.event);
  if (!cancelled && !press.dragging && press.clickHandler) {
    SceneObject* now = Input::HitTest(scene, q.position);
    if (now && FindHandler<ClickHandler>(now) == press.clickHandler.Get())
      if (auto* h = As<ClickHandler>(press.clickHandler)) h->OnPointerClick(press.event);
  }
  if (press.dragging)
    if (auto* h = As<DragHandler>(press.dragHandler)) h->OnEndDrag(press.event);
}

void HandleWheel(Scene& scene, const QueuedEvent& q, bool pixels) {
  SceneObject* target = Input::HitTest(scene, q.position);
  if (!target) return;
  if (auto* c = FindHandler<WheelHandler>(target)) {
    PointerEvent e;
    e.pointerId = -1;
    e.position = e.pressPosition = q.position;
    (pixels ? e.scrollPixels : e.scrollDelta) = q.delta;
    e.pressTarget = target;
    dynamic_cast<WheelHandler*>(c)->OnScroll(e);
  }
}

}  // namespace

void Input::SetDragThreshold(float pixels) { State().dragThreshold = std::max(0.f, pixels); }
float Input::DragThreshold() { return State().dragThreshold; }

void Input::PushPointerDown(int id, Vec2 p) { State().queue.push_back({EventKind::Down, id, p, {}}); }
void Input::PushPointerMove(int id, Vec2 p) { State().queue.push_back({EventKind::Move, id, p, {}}); }
void Input::PushPointerUp(int id, Vec2 p) { State().queue.push_back({EventKind::Up, id, p, {}}); }
void Input::PushPointerCancel(int id) { State().queue.push_back({EventKind::Cancel, id, {}, {}}); }
void Input::PushWheel(Vec2 p, Vec2 delta) { State().queue.push_back({EventKind::Wheel, -1, p, delta}); }
void Input::PushWheelPixels(Vec2 p, Vec2 pixels) { State().queue.push_back({EventKind::WheelPixels, -1, p, pixels}); }
void Input::PushKey(Key key) { State().keysThisFrame.push_back(key); }

void Input::Dispatch(Scene& scene) {
  auto events = std::move(State().queue);
  State().queue.clear();
  for (auto& e : events) {
    switch (e.kind) {
      case EventKind::Down: HandleDown(scene, e); break;
      case EventKind::Move: HandleMove(e); break;
      case EventKind::Up: HandleUp(scene, e, false); break;
      case EventKind::Cancel: HandleUp(scene, e, true); break;
      case EventKind::Wheel: HandleWheel(scene, e, false); break;
      case EventKind::WheelPixels: HandleWheel(scene, e, true); break;
    }
  }
}

void Input::EndFrame() { State().keysThisFrame.clear(); }

void Input::Reset() {
  float threshold = State().dragThreshold;
  State() = detail::InputState{};
  State().dragThreshold = threshold;
}

bool Input::KeyDown(Key key) {
  auto& keys = State().keysThisFrame;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

Vec2 Input::TouchPosition(int index) {
  auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) return {0, 0};
  return touches[index].second;
}

SceneObject* Input::HitTest(Scene& scene, Vec2 position) { return HitInside(scene.Root(), position); }

}  // namespace wb
