#pragma once
// Receives the pointer events over the grid, turns a screen position into a column and row,
// and hands press, release and drag on to whoever registered (the tray controller).
#include <functional>
#include <vector>

#include "board/LetterBoard.h"
#include "model/Index.h"
#include "platform/Component.h"
#include "platform/PointerEvents.h"
#include "platform/SceneObject.h"

namespace wb {

class BoardGenerator;

class BoardPressChecker : public Component, public PressHandler, public ReleaseHandler, public DragHandler {
 public:
  using DownAction = std::function<void(const PointerEvent&, LetterBoard*)>;
  using EventAction = std::function<void(const PointerEvent&)>;

  void SetBoardGenerator(BoardGenerator* board) { boardGenerator_ = board; }
  DownAction OnPointerDownAction;
  EventAction OnPointerUpAction;
  EventAction OnPointerDragAction;

  /// The cell under a screen point: false (and 0, 0) outside the grid, edges inside.
  bool ScreenPositionToGridIndex(Vec2 screenPos, int& x, int& y) const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  bool IsTouching() const { return !touchingPointers_.empty(); }

 private:
  BoardGenerator* boardGenerator_ = nullptr;
  // One entry per press that began inside the grid: with two fingers down, the first one's
  // release must still be passed on after the second has lifted.
  std::vector<int> touchingPointers_;
};

/// A frame drawn over a rectangle of grid cells (the hints mark the tapped word with it).
class LetterBoardOutline : public Component {
 public:
  void SetBoardGenerator(BoardGenerator* board) { boardGenerator_ = board; }
  void Show() { Object().SetActive(true); }
  void Hide() { Object().SetActive(false); }
  void SetRect(const IndexRect& r);

 private:
  BoardGenerator* boardGenerator_ = nullptr;
};

}  // namespace wb
