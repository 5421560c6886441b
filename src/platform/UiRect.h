#pragma once
// The rectangle every scene object has. Positions are in the parent's local units; world
// positions are screen pixels with the origin at the bottom-left and y up, the same space
// as pointer positions.
//
//   size            = parent size x (anchorMax - anchorMin) + sizeDelta
//   local position  = where the pivot sits, measured from the parent's pivot:
//                     parent rect min + parent size x (anchorMin + (anchorMax - anchorMin) x pivot)
//                     + anchoredPosition
//   world position  = parent world position + parent world scale x local position
#include "platform/Geometry.h"

namespace wb {

class SceneObject;

class UiRect {
 public:
  explicit UiRect(SceneObject& owner) : owner_(owner) {}

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 localScale{1, 1};

  /// Anchors at one point (both the same) with the pivot there too: the common placement.
  void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint);
  /// Stretches over the whole parent with the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  Vec2 Size() const;
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  /// Sets sizeDelta so that the actual size becomes `size` under the present anchors.
  void SetSize(Vec2 size);

  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position);
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 position);
  Vec2 WorldScale() const;
  /// Size in screen pixels (size x world scale).
  Vec2 WorldSize() const { return Size().Scaled(WorldScale()); }
  /// The rectangle on screen, in pixels.
  RectF WorldRect() const;
  /// The rectangle in its own local space (pivot at 0,0).
  RectF LocalRect() const;

  /// Converts a screen point into local coordinates (pivot at 0,0); false if the rectangle
  /// is scaled to nothing and the point cannot be mapped.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;

  SceneObject& Object() const { return owner_; }

  /// While one lives, no rectangle changes (the scene is being drawn), so every rectangle
  /// works out its size and world place once and remembers it until the guard goes.
  class FrozenLayout {
   public:
    FrozenLayout();
    ~FrozenLayout();
    FrozenLayout(const FrozenLayout&) = delete;
    FrozenLayout& operator=(const FrozenLayout&) = delete;
  };

 private:
  const UiRect* ParentRect() const;
  SceneObject& owner_;
  // Remembered while the layout is frozen; a stamp tells which freeze they belong to.
  mutable unsigned sizeStamp_ = 0, positionStamp_ = 0, scaleStamp_ = 0;
  mutable Vec2 size_, worldPosition_, worldScale_;
};

}  // namespace wb
