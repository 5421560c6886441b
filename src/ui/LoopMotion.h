#pragma once
// An endless there-and-back motion while its object is shown: a position glide (the
// tutorial's hand dragging) or a scale pulse (a tap).
#include "platform/Component.h"
#include "platform/Tween.h"

namespace wb {

class LoopMotion : public Component {
 public:
  void SetGlide(Vec2 from, Vec2 to, float seconds) {
    from_ = from;
    to_ = to;
    seconds_ = seconds;
    scale_ = false;
  }
  void SetPulse(float scale, float seconds) {
    pulse_ = scale;
    seconds_ = seconds;
    scale_ = true;
  }
  void OnEnable() override;
  void OnDisable() override { tween_.Kill(); }

 private:
  Vec2 from_, to_;
  float pulse_ = 1.2f;
  float seconds_ = 0.8f;
  bool scale_ = false;
  Tween tween_;
};

}  // namespace wb
