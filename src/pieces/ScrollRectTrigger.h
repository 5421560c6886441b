#pragma once
// The tray's scroll view: tells the tray controller of every press, release and drag step,
// and lets the content scroll only while the tray is scrollable.
#include <functional>

#include "platform/InputGroup.h"
#include "platform/ScrollView.h"

namespace wb {

class ScrollRectTrigger : public ScrollView {
 public:
  using Action = std::function<void(const PointerEvent&)>;

  bool isScrollable = true;
  Action OnPointerDownAction;
  Action OnPointerUpAction;
  Action OnDragAction;

  /// The switch on the same object that stops new pointer hits and makes the view inert.
  InputGroup* Group();

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;

 private:
  InputGroup* group_ = nullptr;
};

}  // namespace wb
