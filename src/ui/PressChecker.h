#pragma once
// Tells when its area is pressed and when that press ends (the enlarged clue shows while held).
#include <functional>

#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace wb {

class PressChecker : public Component, public PressHandler, public ReleaseHandler {
 public:
  std::function<void()> OnPress;
  std::function<void()> OnRelease;

  void OnPointerDown(const PointerEvent&) override {
    pressed_ = true;
    if (OnPress) OnPress();
  }
  void OnPointerUp(const PointerEvent&) override {
    pressed_ = false;
    if (OnRelease) OnRelease();
  }
  void OnDisable() override {
    if (pressed_ && OnRelease) OnRelease();
    pressed_ = false;
  }
  bool Pressed() const { return pressed_; }

 private:
  bool pressed_ = false;
};

}  // namespace wb
