#include "shell/screens/ListSnap.h"

namespace wb {

void ListSnap::OnBeginDrag(const PointerEvent& e) {
  if (!touchingPointer_) touchingPointer_ = e.pointerId;
}

void ListSnap::OnEndDrag(const PointerEvent& e) {
  if (!touchingPointer_ || *touchingPointer_ != e.pointerId) return;
  touchingPointer_.reset();
  float d = e.pressPosition.x - e.position.x;
  if (d > SWIPE_PIXELS) {
    if (OnLeftSnap) OnLeftSnap();
  } else if (OnRightSnap) {
    OnRightSnap();
  }
}

// A drag cut short by the system (a call, the app switcher) ends nowhere.
void ListSnap::OnAppFocus(bool) { touchingPointer_.reset(); }

}  // namespace wb
