#include "pieces/ScrollRectTrigger.h"

#include "platform/SceneObject.h"

namespace wb {

InputGroup* ScrollRectTrigger::Group() {
  if (!group_) group_ = Object().GetComponent<InputGroup>();
  return group_;
}

void ScrollRectTrigger::OnPointerDown(const PointerEvent& e) {
  if (OnPointerDownAction) OnPointerDownAction(e);
  ScrollView::OnPointerDown(e);
}

void ScrollRectTrigger::OnPointerUp(const PointerEvent& e) {
  if (OnPointerUpAction) OnPointerUpAction(e);
}

void ScrollRectTrigger::OnBeginDrag(const PointerEvent& e) { ScrollView::OnBeginDrag(e); }

void ScrollRectTrigger::OnDrag(const PointerEvent& e) {
  if (OnDragAction) OnDragAction(e);
  if (isScrollable) ScrollView::OnDrag(e);
}

void ScrollRectTrigger::OnEndDrag(const PointerEvent& e) { ScrollView::OnEndDrag(e); }

void ScrollRectTrigger::OnScroll(const PointerEvent& e) {
  if (isScrollable) ScrollView::OnScroll(e);
}

}  // namespace wb
