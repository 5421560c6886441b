#pragma once
// Lays a canvas designed at a reference resolution over the real screen. The canvas keeps the
// reference proportions as far as the screen allows: `match` 0 fits the width, 1 the height,
// values between blend the two (in log space, so 0.5 splits the difference fairly).
#include "platform/Component.h"
#include "platform/Geometry.h"

namespace wb {

class UiScaler : public Component {
 public:
  void SetReferenceResolution(Vec2 resolution) { reference_ = resolution; }
  Vec2 ReferenceResolution() const { return reference_; }
  void SetMatch(float widthOrHeight) { match_ = widthOrHeight; }
  float Match() const { return match_; }
  /// The factor from canvas units to screen pixels for a screen of that size.
  float ScaleFor(Vec2 screen) const;
  /// Re-lays the canvas for the present screen size.
  void Apply();

  void Wake() override { Apply(); }
  void Update(float) override { Apply(); }

 private:
  Vec2 reference_{720, 1280};
  float match_ = 0;
};

}  // namespace wb
