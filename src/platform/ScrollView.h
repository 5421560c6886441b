#pragma once
// A scrolling view: a content rectangle moved inside a viewport by drags and the wheel, with
// elastic or clamped edges and inertia. Subclasses may withhold drag and wheel handling by
// overriding the handlers and not calling the base.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/PointerEvents.h"
#include "platform/UiRect.h"

namespace wb {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public Component,
                   public PressHandler,
                   public ReleaseHandler,
                   public DragHandler,
                   public WheelHandler {
 public:
  void SetContent(UiRect* content) { content_ = content; }
  void SetViewport(UiRect* viewport) { viewport_ = viewport; }
  UiRect* Content() const { return content_; }
  UiRect* Viewport() const { return viewport_ ? viewport_ : &Rect(); }
  void SetHorizontal(bool on) { horizontal_ = on; }
  void SetVertical(bool on) { vertical_ = on; }
  void SetMovementType(MovementType type) { movement_ = type; }
  MovementType Movement() const { return movement_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  void SetInertia(bool on) { inertia_ = on; }
  void SetDecelerationRate(float rate) { deceleration_ = rate; }
  void SetWheelSensitivity(float pixelsPerStep) { wheelSensitivity_ = pixelsPerStep; }

  /// 0 shows the content's left (bottom) end, 1 its right (top) end.
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool Dragging() const { return dragging_; }
  void AddValueChangedListener(std::function<void(Vec2)> listener) { listeners_.push_back(std::move(listener)); }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  void Update(float deltaTime) override;

 protected:
  /// How far the content must move to come back within the viewport (0 where it is within).
  Vec2 EdgeOffset(Vec2 contentDelta) const;
  void SetContentPosition(Vec2 anchoredPosition);

 private:
  struct Bounds {
    float minX, minY, maxX, maxY;
  };
  Bounds ContentBounds(Vec2 contentDelta) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);
  Bounds ViewBounds() const;
  Vec2 PointerInViewport(Vec2 screen) const;
  void Notify();

  UiRect* content_ = nullptr;
  UiRect* viewport_ = nullptr;
  bool horizontal_ = true;
  bool vertical_ = false;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  float wheelSensitivity_ = 40;
  bool dragging_ = false;
  int dragPointer_ = -1;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 velocity_;
  Vec2 previousPosition_;
  Vec2 springVelocity_;
  std::vector<std::function<void(Vec2)>> listeners_;
};

}  // namespace wb
