#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"

namespace wb {
namespace {
// Resistance past the edge: the further out, the less the content follows the finger.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

// A critically damped spring towards `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}
}  // namespace

ScrollView::Bounds ScrollView::ViewBounds() const {
  auto r = Viewport()->LocalRect();
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

// The content's rectangle in the viewport's local space, if it moved by `contentDelta`.
ScrollView::Bounds ScrollView::ContentBounds(Vec2 contentDelta) const {
  RectF world = content_->WorldRect();
  Vec2 lo, hi;
  Viewport()->ScreenToLocal({world.x, world.y}, lo);
  Viewport()->ScreenToLocal({world.x + world.w, world.y + world.h}, hi);
  return {lo.x + contentDelta.x, lo.y + contentDelta.y, hi.x + contentDelta.x, hi.y + contentDelta.y};
}

Vec2 ScrollView::EdgeOffset(Vec2 delta) const {
  if (!content_ || movement_ == MovementType::Unrestricted) return {0, 0};
  Bounds c = ContentBounds(delta), v = ViewBounds();
  auto axis = [](float cMin, float cMax, float vMin, float vMax) {
    float cSize = cMax - cMin, vSize = vMax - vMin;
    if (cSize < vSize) return vMin - cMin;  // shorter than the view: rest at the start
    if (cMin > vMin) return vMin - cMin;
    if (cMax < vMax) return vMax - cMax;
    return 0.f;
  };
  Vec2 offset;
  if (horizontal_) offset.x = axis(c.minX, c.maxX, v.minX, v.maxX);
  if (vertical_) {
    // Vertical lists rest at their top.
    float cSize = c.maxY - c.minY, vSize = v.maxY - v.minY;
    if (cSize < vSize || c.maxY < v.maxY) offset.y = v.maxY - c.maxY;
    else if (c.minY > v.minY) offset.y = v.minY - c.minY;
  }
  return offset;
}

void ScrollView::SetContentPosition(Vec2 position) {
  if (!content_) return;
  if (!horizontal_) position.x = content_->anchoredPosition.x;
  if (!vertical_) position.y = content_->anchoredPosition.y;
  if (position == content_->anchoredPosition) return;
  content_->anchoredPosition = position;
  Notify();
}

void ScrollView::Notify() {
  Vec2 value{HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
  for (auto& l : listeners_) l(value);
}

Vec2 ScrollView::PointerInViewport(Vec2 screen) const {
  Vec2 local;
  Viewport()->ScreenToLocal(screen, local);
  return local;
}

// Normalised position along one axis: how far the view's start has moved from the content's
// start, over the room there is to scroll.
float ScrollView::NormalizedPosition(int axis) const {
  if (!content_) return 0;
  Bounds c = ContentBounds({0, 0}), v = ViewBounds();
  float cMin = axis == 0 ? c.minX : c.minY, vMin = axis == 0 ? v.minX : v.minY;
  float range = (axis == 0 ? c.maxX - c.minX : c.maxY - c.minY) - (axis == 0 ? v.maxX - v.minX : v.maxY - v.minY);
  if (range <= 0) return axis == 0 ? (vMin > cMin ? 1.f : 0.f) : 1.f;
  return (vMin - cMin) / range;
}

void ScrollView::SetNormalizedPosition(int axis, float value) {
  if (!content_) return;
  Bounds c = ContentBounds({0, 0}), v = ViewBounds();
  float cMin = axis == 0 ? c.minX : c.minY, vMin = axis == 0 ? v.minX : v.minY;
  float range = (axis == 0 ? c.maxX - c.minX : c.maxY - c.minY) - (axis == 0 ? v.maxX - v.minX : v.maxY - v.minY);
  float shift = vMin - value * std::max(0.f, range) - cMin;
  (axis == 0 ? content_->anchoredPosition.x : content_->anchoredPosition.y) += shift;
  (axis == 0 ? velocity_.x : velocity_.y) = 0;
  Notify();
}

float ScrollView::HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollView::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
float ScrollView::VerticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollView::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

void ScrollView::OnPointerDown(const PointerEvent&) { velocity_ = {0, 0}; }
void ScrollView::OnPointerUp(const PointerEvent&) {}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
  if (!content_ || dragging_) return;
  dragging_ = true;
  dragPointer_ = e.pointerId;
  pointerStart_ = PointerInViewport(e.position);
  contentStart_ = content_->anchoredPosition;
  velocity_ = {0, 0};
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!dragging_ || e.pointerId != dragPointer_ || !content_) return;
  Vec2 delta = PointerInViewport(e.position) - pointerStart_;
  Vec2 position = contentStart_ + delta;
  Vec2 offset = EdgeOffset(position - content_->anchoredPosition);
  position += offset;
  if (movement_ == MovementType::Elastic) {
    Bounds v = ViewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, v.maxX - v.minX);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, v.maxY - v.minY);
  }
  SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent& e) {
  if (e.pointerId == dragPointer_) {
    dragging_ = false;
    dragPointer_ = -1;
  }
}

void ScrollView::OnScroll(const PointerEvent& e) {
  if (!content_) return;
  // The content's position is in its parent's units: screen pixels are divided by its scale.
  Vec2 delta = e.scrollDelta * wheelSensitivity_;
  if (e.scrollPixels != Vec2{0, 0}) {
    Vec2 world = content_->WorldScale(), local = content_->localScale;
    Vec2 scale{local.x != 0 ? world.x / local.x : 0, local.y != 0 ? world.y / local.y : 0};
    delta = {scale.x != 0 ? e.scrollPixels.x / scale.x : 0, scale.y != 0 ? e.scrollPixels.y / scale.y : 0};
  }
  if (horizontal_ && !vertical_) delta = {delta.x != 0 ? delta.x : delta.y, 0};  // wheel down scrolls on
  Vec2 position = content_->anchoredPosition + delta;
  if (movement_ == MovementType::Clamped) position += EdgeOffset(position - content_->anchoredPosition);
  velocity_ = {0, 0};
  SetContentPosition(position);
}

void ScrollView::Update(float dt) {
  if (!content_ || dt <= 0) return;
  // A view scaled to nothing (a popup growing open) cannot map points into itself: it holds
  // still until it has a size.
  Vec2 scale = Viewport()->WorldScale();
  if (std::fabs(scale.x) < 1e-4f || std::fabs(scale.y) < 1e-4f) return;
  Vec2 offset = EdgeOffset({0, 0});
  if (!dragging_ && (offset != Vec2{0, 0} || velocity_ != Vec2{0, 0})) {
    Vec2 position = content_->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float& pos = axis == 0 ? position.x : position.y;
      float& vel = axis == 0 ? velocity_.x : velocity_.y;
      float& spring = axis == 0 ? springVelocity_.x : springVelocity_.y;
      float off = axis == 0 ? offset.x : offset.y;
      if (movement_ == MovementType::Elastic && off != 0) {
        spring = vel;
        pos = SmoothDamp(pos, pos + off, spring, elasticity_, dt);
        vel = std::fabs(spring) < 1 ? 0 : spring;
      } else if (inertia_) {
        vel *= std::pow(deceleration_, dt);
        if (std::fabs(vel) < 1) vel = 0;
        pos += vel * dt;
      } else {
        vel = 0;
      }
    }
    if (movement_ == MovementType::Clamped) {
      Vec2 clampOffset = EdgeOffset(position - content_->anchoredPosition);
      position += clampOffset;
    }
    SetContentPosition(position);
  }
  if (dragging_ && inertia_) {
    Vec2 newVelocity = (content_->anchoredPosition - previousPosition_) / dt;
    velocity_ = Lerp(velocity_, newVelocity, std::min(1.f, dt * 10));
  }
  previousPosition_ = content_->anchoredPosition;
}

}  // namespace wb
