#include "board/BoardPressChecker.h"

#include <algorithm>
#include <cmath>

#include "board/BoardGenerator.h"
#include "platform/SceneObject.h"
#include "ui/Utility.h"

namespace wb {

bool BoardPressChecker::ScreenPositionToGridIndex(Vec2 screenPos, int& x, int& y) const {
  Vec2 local;
  if (!Utility::IsContainsInRect(screenPos, Rect(), local)) {
    x = y = 0;
    return false;
  }
  float cell = boardGenerator_ ? boardGenerator_->CellSize() : BoardGenerator::DEFAULT_CELL_SIZE;
  x = static_cast<int>(std::floor(local.x / cell));
  y = static_cast<int>(std::floor((Rect().Height() - local.y) / cell));
  x = std::clamp(x, 0, BoardGenerator::MAP_WIDTH - 1);
  y = std::clamp(y, 0, BoardGenerator::MAP_HEIGHT - 1);
  return true;
}

void BoardPressChecker::OnPointerDown(const PointerEvent& e) {
  int x = 0, y = 0;
  if (!ScreenPositionToGridIndex(e.position, x, y)) return;
  if (OnPointerDownAction) OnPointerDownAction(e, boardGenerator_ ? boardGenerator_->GetLetterBoard(x, y) : nullptr);
  touchingPointers_.push_back(e.pointerId);
}

void BoardPressChecker::OnPointerUp(const PointerEvent& e) {
  auto pressed = std::find(touchingPointers_.begin(), touchingPointers_.end(), e.pointerId);
  if (pressed == touchingPointers_.end()) return;
  touchingPointers_.erase(pressed);
  if (OnPointerUpAction) OnPointerUpAction(e);
}

void BoardPressChecker::OnDrag(const PointerEvent& e) {
  if (OnPointerDragAction) OnPointerDragAction(e);
}

void LetterBoardOutline::SetRect(const IndexRect& r) {
  float cell = boardGenerator_ ? boardGenerator_->CellSize() : BoardGenerator::DEFAULT_CELL_SIZE;
  Rect().anchoredPosition = {r.xMin * cell, -r.yMin * cell};
  Rect().SetSize({(r.xMax - r.xMin + 1) * cell, (r.yMax - r.yMin + 1) * cell});
}

}  // namespace wb
