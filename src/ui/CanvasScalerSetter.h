#pragma once
// Sets the interface scalers beneath it for the screen's shape: a screen at least as tall as
// 9:16 portrait fits the reference width, a wider one the reference height. Applied when the
// object wakes and again whenever the screen changes size (a desktop window or a browser
// page can be resized while the game runs).
#include "platform/Component.h"
#include "platform/Geometry.h"

namespace wb {

class CanvasScalerSetter : public Component {
 public:
  /// 0 (fit the width) or 1 (fit the height) for a screen of that size in pixels.
  static float MatchFor(Vec2 screen);
  /// Applies the rule for the present screen to every active scaler on the object and below.
  void Apply();

  void Wake() override { Apply(); }
  void Update(float) override;

 private:
  Vec2 appliedFor_{-1, -1};
};

}  // namespace wb
