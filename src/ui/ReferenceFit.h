#pragma once
// Lays a subtree out on at least the reference size in the room its parent leaves above a
// strip at the bottom (the advertising banner). Where that room is shorter than the
// reference, the subtree is scaled down as a whole instead of being squeezed, so screens laid
// out for 720 x 1280 keep every part on screen and apart.
#include "platform/Component.h"
#include "platform/Geometry.h"

namespace wb {

class ReferenceFit : public Component {
 public:
  void SetReferenceSize(Vec2 size) { reference_ = size; }
  /// Parent units kept free along the bottom edge.
  void SetBottomRoom(float room) { bottomRoom_ = room; }
  float BottomRoom() const { return bottomRoom_; }

  /// Places the object for its parent's present size.
  void Apply();
  void Wake() override { Apply(); }
  void Update(float) override { Apply(); }

 private:
  Vec2 reference_{720, 1280};
  float bottomRoom_ = 0;
};

}  // namespace wb
