#include "platform/Layout.h"

#include <algorithm>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace wb {
namespace {
std::vector<SceneObject*> ActiveChildren(const SceneObject& object) {
  std::vector<SceneObject*> shown;
  for (auto& child : object.Children())
    if (child->ActiveSelf() && !child->Destroyed()) shown.push_back(child.get());
  return shown;
}
}  // namespace

void VerticalStack::Layout() {
  float y = top_;
  bool first = true;
  for (SceneObject* child : ActiveChildren(Object())) {
    if (!first) y += spacing_;
    first = false;
    UiRect& r = child->Rect();
    float height = r.Height();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta.x = 0;
    r.anchoredPosition = {0, -y};
    y += height;
  }
  UiRect& own = Rect();
  own.SetSize({own.Width(), y + bottom_});
}

void FitHeightToText::Fit() {
  if (!text_) return;
  float height = text_->PreferredHeight() + extra_;
  if (Rect().Height() != height) Rect().SetSize({Rect().Width(), height});
}

void GridLayout::Layout() {
  if (columns_ <= 0) return;
  std::vector<SceneObject*> shown = ActiveChildren(Object());
  // Always the full width of the columns, from the top: a short last page starts where the
  // others do.
  float wholeWidth = columns_ * cell_.x + (columns_ - 1) * spacing_.x;
  for (size_t i = 0; i < shown.size(); ++i) {
    int column = static_cast<int>(i) % columns_, row = static_cast<int>(i) / columns_;
    UiRect& r = shown[i]->Rect();
    r.anchorMin = r.anchorMax = {0.5f, 1};
    r.pivot = {0.5f, 0.5f};
    r.SetSize(cell_);
    r.anchoredPosition = {-wholeWidth / 2 + cell_.x / 2 + column * (cell_.x + spacing_.x),
                          -cell_.y / 2 - row * (cell_.y + spacing_.y)};
  }
}

}  // namespace wb
