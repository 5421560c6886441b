#pragma once
// A horizontal scroll view of whole pages, each as wide as the view, that always comes to
// rest on one page: a drag of more than a small share of the page turns to the next page in
// its direction, a shorter one springs back, and a snap request glides to the page asked for.
// It tells its listeners the page each time it settles.
#include "platform/Listeners.h"
#include "platform/ScrollView.h"
#include "platform/Tween.h"

namespace wb {

class PageScroller : public ScrollView {
 public:
  /// Share of a page width a drag must cover to turn the page.
  static constexpr float TURN_SHARE = 0.15f;
  static constexpr float SNAP_SECONDS = 0.3f;

  /// Lays the content out for `pageCount` pages of the view's width and rests on page 0.
  void SetUp(int pageCount);
  int PageCount() const { return pageCount_; }
  /// The page nearest to where the content is now.
  int CurrentPositionIndex() const;
  /// The page the scroller rests on or is gliding to.
  int CurrentCellIndex() const { return cell_; }
  /// Glides to that page (limited to the pages there are); told once it is there.
  void SnapTo(int cellIndex);
  /// Rests on that page at once, and tells the listeners.
  void JumpTo(int cellIndex);
  Listeners<int>& OnPageSettled() { return onPageSettled_; }

  void OnBeginDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  void Update(float deltaTime) override;
  void OnDisable() override;

 private:
  float PageWidth() const;
  float OffsetOf(int cell) const { return -cell * PageWidth(); }
  int Clamp(int cell) const;
  int pageCount_ = 1;
  int cell_ = 0;
  Tween snap_;
  Listeners<int> onPageSettled_;
};

}  // namespace wb
