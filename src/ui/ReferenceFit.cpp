#include "ui/ReferenceFit.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace wb {

void ReferenceFit::Apply() {
  UiRect& rect = Rect();
  SceneObject* parent = Object().Parent();
  Vec2 room = parent ? parent->Rect().Size() : rect.Size();
  room.y = std::max(0.f, room.y - bottomRoom_);
  float scale = 1;
  if (reference_.x > 0 && reference_.y > 0 && room.x > 0 && room.y > 0)
    scale = std::min({1.f, room.x / reference_.x, room.y / reference_.y});
  rect.anchorMin = rect.anchorMax = {0.5f, 0};
  rect.pivot = {0.5f, 0};
  rect.anchoredPosition = {0, bottomRoom_};
  rect.localScale = {scale, scale};
  rect.sizeDelta = room / scale;
}

}  // namespace wb
