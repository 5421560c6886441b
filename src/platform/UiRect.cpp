#include "platform/UiRect.h"

#include "platform/SceneObject.h"

namespace wb {
namespace {
// The present freeze, or 0 while rectangles may change.
unsigned frozenStamp = 0;
unsigned lastStamp = 0;
}  // namespace

UiRect::FrozenLayout::FrozenLayout() {
  if (++lastStamp == 0) ++lastStamp;  // 0 means not frozen
  frozenStamp = lastStamp;
}
UiRect::FrozenLayout::~FrozenLayout() { frozenStamp = 0; }

const UiRect* UiRect::ParentRect() const {
  auto* parent = owner_.Parent();
  return parent ? &parent->Rect() : nullptr;
}

void UiRect::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  anchoredPosition = position;
  sizeDelta = size;
}

void UiRect::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

Vec2 UiRect::Size() const {
  if (frozenStamp && sizeStamp_ == frozenStamp) return size_;
  auto* parent = ParentRect();
  Vec2 size = parent ? parent->Size().Scaled(anchorMax - anchorMin) + sizeDelta : sizeDelta;
  if (frozenStamp) {
    size_ = size;
    sizeStamp_ = frozenStamp;
  }
  return size;
}

void UiRect::SetSize(Vec2 size) {
  auto* parent = ParentRect();
  sizeDelta = parent ? size - parent->Size().Scaled(anchorMax - anchorMin) : size;
}

namespace {
// Where the anchors put the pivot before anchoredPosition is added, in the parent's space.
Vec2 AnchorReference(const UiRect& rect, const UiRect* parent) {
  if (!parent) return {0, 0};
  Vec2 parentSize = parent->Size();
  Vec2 parentMin = {-parentSize.x * parent->pivot.x, -parentSize.y * parent->pivot.y};
  Vec2 anchorPoint = rect.anchorMin + (rect.anchorMax - rect.anchorMin).Scaled(rect.pivot);
  return parentMin + parentSize.Scaled(anchorPoint);
}
}  // namespace

Vec2 UiRect::LocalPosition() const { return AnchorReference(*this, ParentRect()) + anchoredPosition; }

void UiRect::SetLocalPosition(Vec2 position) { anchoredPosition = position - AnchorReference(*this, ParentRect()); }

Vec2 UiRect::WorldPosition() const {
  if (frozenStamp && positionStamp_ == frozenStamp) return worldPosition_;
  auto* parent = ParentRect();
  Vec2 position = parent ? parent->WorldPosition() + parent->WorldScale().Scaled(LocalPosition()) : anchoredPosition;
  if (frozenStamp) {
    worldPosition_ = position;
    positionStamp_ = frozenStamp;
  }
  return position;
}

void UiRect::SetWorldPosition(Vec2 position) {
  auto* parent = ParentRect();
  if (!parent) {
    anchoredPosition = position;
    return;
  }
  Vec2 scale = parent->WorldScale();
  Vec2 delta = position - parent->WorldPosition();
  SetLocalPosition({scale.x != 0 ? delta.x / scale.x : 0, scale.y != 0 ? delta.y / scale.y : 0});
}

Vec2 UiRect::WorldScale() const {
  if (frozenStamp && scaleStamp_ == frozenStamp) return worldScale_;
  auto* parent = ParentRect();
  Vec2 scale = parent ? parent->WorldScale().Scaled(localScale) : localScale;
  if (frozenStamp) {
    worldScale_ = scale;
    scaleStamp_ = frozenStamp;
  }
  return scale;
}

RectF UiRect::WorldRect() const {
  Vec2 size = WorldSize();
  Vec2 origin = WorldPosition() - size.Scaled(pivot);
  // A negative scale flips the rectangle; keep the size positive.
  RectF r{origin.x, origin.y, size.x, size.y};
  if (r.w < 0) {
    r.x += r.w;
    r.w = -r.w;
  }
  if (r.h < 0) {
    r.y += r.h;
    r.h = -r.h;
  }
  return r;
}

RectF UiRect::LocalRect() const {
  Vec2 size = Size();
  return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

bool UiRect::ScreenToLocal(Vec2 screen, Vec2& local) const {
  Vec2 scale = WorldScale();
  if (scale.x == 0 || scale.y == 0) return false;
  Vec2 delta = screen - WorldPosition();
  local = {delta.x / scale.x, delta.y / scale.y};
  return true;
}

}  // namespace wb
