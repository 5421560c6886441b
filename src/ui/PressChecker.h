#pragma once
// Tells when its element is pressed and when that press ends, to every listener in the order
// they were added (the clue panel shows the enlarged clue while it is held).
#include "platform/Component.h"
#include "platform/Listeners.h"
#include "platform/PointerEvents.h"

namespace wb {

class PressChecker : public Component, public PressHandler, public ReleaseHandler {
 public:
  using Event = Listeners<>;

  bool IsPressing() const { return isPressing_; }
  /// Told after a press on the element has begun.
  Event& OnPointerDown() { return onPointerDown_; }
  /// Told after that press has ended.
  Event& OnPointerUp() { return onPointerUp_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  /// A press still held when the element goes away never sees its release: it ends here, so
  /// what the press showed does not stay on screen.
  void OnDisable() override;

 private:
  bool isPressing_ = false;
  Event onPointerDown_;
  Event onPointerUp_;
};

}  // namespace wb
