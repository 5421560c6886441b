#pragma once
// Input as the front end reports it, and its delivery to the scene. Front ends call the
// Push... functions as events arrive; the engine dispatches them at the start of each frame.
// A press goes to the topmost object that takes hits; its drags and its release keep going
// to the objects it began on, whatever lies under the pointer later.
#include <vector>

#include "platform/Geometry.h"
#include "platform/PointerEvents.h"

namespace wb {

class Scene;

enum class Key { Back, Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9 };

class Input {
 public:
  /// Movement in pixels after which a press becomes a drag.
  static void SetDragThreshold(float pixels);
  static float DragThreshold();

  static void PushPointerDown(int pointerId, Vec2 position);
  static void PushPointerMove(int pointerId, Vec2 position);
  static void PushPointerUp(int pointerId, Vec2 position);
  /// The system took the pointer away: its release and drag end arrive marked cancelled,
  /// and it clicks nothing.
  static void PushPointerCancel(int pointerId);
  static void PushWheel(Vec2 position, Vec2 delta);
  /// A wheel or touchpad that reports its movement in screen pixels (x right, y away from the
  /// user): scroll views move their content as far as that.
  static void PushWheelPixels(Vec2 position, Vec2 pixels);
  static void PushKey(Key key);

  /// Delivers the queued events to the scene (called by the engine once per frame).
  static void Dispatch(Scene& scene);
  /// Forgets the keys of the frame (called by the engine at the frame's end).
  static void EndFrame();
  static void Reset();

  /// Whether the key went down in this frame.
  static bool KeyDown(Key key);
  /// Pointers that are down, in the order they went down.
  static int TouchCount();
  static Vec2 TouchPosition(int index);

  /// The topmost object under the point that takes hits, or none.
  static SceneObject* HitTest(Scene& scene, Vec2 position);
};

}  // namespace wb
