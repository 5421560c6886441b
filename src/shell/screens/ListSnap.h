#pragma once
// Swipes over the stage list's pages: a drag that ends more than 10 pixels left of where it
// began turns to the next page; any other drag, to the previous one. One finger at a time.
#include <functional>
#include <optional>

#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace wb {

class ListSnap : public Component, public DragHandler {
 public:
  static constexpr float SWIPE_PIXELS = 10;

  std::function<void()> OnLeftSnap;
  std::function<void()> OnRightSnap;

  void OnBeginDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnAppFocus(bool focused) override;
  bool Tracking() const { return touchingPointer_.has_value(); }

 private:
  std::optional<int> touchingPointer_;
};

}  // namespace wb
