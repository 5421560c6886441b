#include "platform/PageScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"

namespace wb {

float PageScroller::PageWidth() const { return Viewport()->Width(); }

int PageScroller::Clamp(int cell) const { return std::clamp(cell, 0, std::max(0, pageCount_ - 1)); }

void PageScroller::SetUp(int pageCount) {
  pageCount_ = std::max(1, pageCount);
  SetHorizontal(true);
  SetVertical(false);
  SetInertia(false);
  SetMovementType(MovementType::Elastic);
  if (UiRect* content = Content()) {
    content->anchorMin = content->anchorMax = {0, 0.5f};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {PageWidth() * pageCount_, Viewport()->Height()};
    content->anchoredPosition = {0, 0};
  }
  cell_ = 0;
}

int PageScroller::CurrentPositionIndex() const {
  UiRect* content = Content();
  float width = PageWidth();
  if (!content || width <= 0) return cell_;
  return Clamp(static_cast<int>(std::lround(-content->anchoredPosition.x / width)));
}

void PageScroller::SnapTo(int cellIndex) {
  UiRect* content = Content();
  if (!content) return;
  cell_ = Clamp(cellIndex);
  snap_.Kill();
  StopMovement();
  auto self = Handle<PageScroller>();
  int cell = cell_;
  snap_ = Tweens::AnchoredPositionX(*content, OffsetOf(cell), SNAP_SECONDS)
              .SetEase(Ease::OutCubic)
              .OnComplete([self, cell] {
                if (self) self->onPageSettled_.Invoke(cell);
              });
}

void PageScroller::JumpTo(int cellIndex) {
  snap_.Kill();
  cell_ = Clamp(cellIndex);
  if (UiRect* content = Content()) content->anchoredPosition.x = OffsetOf(cell_);
  onPageSettled_.Invoke(cell_);
}

void PageScroller::OnBeginDrag(const PointerEvent& e) {
  snap_.Kill();
  ScrollView::OnBeginDrag(e);
}

void PageScroller::OnEndDrag(const PointerEvent& e) {
  bool wasDragging = Dragging();
  ScrollView::OnEndDrag(e);
  if (!wasDragging || Dragging()) return;
  float moved = e.position.x - e.pressPosition.x;
  float needed = PageWidth() * Viewport()->WorldScale().x * TURN_SHARE;
  int target = cell_;
  if (moved <= -needed) target = cell_ + 1;
  else if (moved >= needed) target = cell_ - 1;
  SnapTo(target);
}

// The wheel turns whole pages, like the buttons.
void PageScroller::OnScroll(const PointerEvent& e) {
  float step = e.scrollDelta.x != 0 ? e.scrollDelta.x : e.scrollDelta.y;
  if (step < 0) SnapTo(cell_ + 1);
  else if (step > 0) SnapTo(cell_ - 1);
}

void PageScroller::Update(float deltaTime) {
  // The snap glide places the content; the view's own spring only acts after a drag past
  // an end, and then the snap takes over at the release.
  if (snap_.IsActive() || !Dragging()) return;
  ScrollView::Update(deltaTime);
}

void PageScroller::OnDisable() {
  // Hidden halfway through a glide: rest on its page, so the next showing is tidy.
  if (snap_.IsActive()) {
    snap_.Kill();
    if (UiRect* content = Content()) content->anchoredPosition.x = OffsetOf(cell_);
  }
}

}  // namespace wb
