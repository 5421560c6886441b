#pragma once
// Pointer events and the interfaces that receive them. A component implements the interfaces
// it wants; the event system finds, from the topmost object that takes hits upwards, the first
// component implementing each.
#include "platform/Geometry.h"

namespace wb {

class SceneObject;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;       // now, in screen pixels
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the last event of this pointer
  Vec2 scrollDelta;    // wheel steps (y up is away from the user)
  Vec2 scrollPixels;   // or, from a precise wheel or touchpad, the movement in screen pixels
  bool dragging = false;
  bool cancelled = false;              // the system took the pointer away (a gesture, a call): no click
  SceneObject* pressTarget = nullptr;  // the object the press landed on
};

class PressHandler {
 public:
  virtual ~PressHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class ReleaseHandler {
 public:
  virtual ~ReleaseHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class ClickHandler {
 public:
  virtual ~ClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& e) {}
  virtual void OnDrag(const PointerEvent& e) {}
  virtual void OnEndDrag(const PointerEvent& e) {}
};
class WheelHandler {
 public:
  virtual ~WheelHandler() = default;
  virtual void OnScroll(const PointerEvent& e) = 0;
};

}  // namespace wb
