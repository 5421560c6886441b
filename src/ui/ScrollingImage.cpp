#include "ui/ScrollingImage.h"

namespace wb {

void ScrollingImage::SetTiles(SceneObject* first, SceneObject* second) {
  tiles_[0] = first ? first->Handle() : Ref<SceneObject>();
  tiles_[1] = second ? second->Handle() : Ref<SceneObject>();
}

void ScrollingImage::Wake() {
  if (playOnAwake_) Play();
}

void ScrollingImage::Play() {
  SceneObject* first = tiles_[0].Get();
  SceneObject* second = tiles_[1].Get();
  if (!first || !second) return;
  isPlaying_ = true;
  width_ = first->Rect().Width() * first->Rect().localScale.x;
  first->Rect().anchoredPosition = {0, 0};
  second->Rect().anchoredPosition = {width_, second->Rect().anchoredPosition.y};
}

void ScrollingImage::Update(float deltaTime) {
  if (!isPlaying_) return;
  SceneObject* second = tiles_[1].Get();
  if (!second) return;
  for (Ref<SceneObject>& ref : tiles_) {
    SceneObject* tile = ref.Get();
    if (!tile) continue;
    float x = tile->Rect().anchoredPosition.x - moveSpeed_ * deltaTime;
    if (x <= -width_) x += 2 * width_;
    else if (x >= width_ && moveSpeed_ < 0) x -= 2 * width_;  // drifting right, the same leapfrog mirrored
    tile->Rect().anchoredPosition = {x, second->Rect().anchoredPosition.y};
  }
}

}  // namespace wb
