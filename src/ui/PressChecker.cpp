#include "ui/PressChecker.h"

namespace wb {

void PressChecker::OnPointerDown(const PointerEvent&) {
  isPressing_ = true;
  onPointerDown_.Invoke();
}

void PressChecker::OnPointerUp(const PointerEvent&) {
  isPressing_ = false;
  onPointerUp_.Invoke();
}

void PressChecker::OnDisable() {
  if (!isPressing_) return;
  isPressing_ = false;
  onPointerUp_.Invoke();
}

}  // namespace wb
