#include "ui/VolumeSlider.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace wb {

void VolumeSlider::SetValueWithoutNotify(float value) {
  value_ = std::clamp(value, 0.f, 1.f);
  Show();
}

void VolumeSlider::SetMuted(bool muted) {
  muted_ = muted;
  const Color color = muted ? views_.muted : views_.lit;
  if (views_.fill) views_.fill->SetColor(color);
  if (views_.dot) views_.dot->SetColor(color);
}

void VolumeSlider::FollowFinger(Vec2 screen) {
  RectF track = Object().Rect().WorldRect();
  if (track.w <= 0) return;
  float value = std::clamp((screen.x - track.x) / track.w, 0.f, 1.f);
  if (value == value_) return;
  value_ = value;
  Show();
  onValueChanged_.Invoke(value_);
}

void VolumeSlider::Show() {
  if (views_.fill) views_.fill->SetFillAmount(value_);
  if (views_.knob) {
    const float width = Object().Rect().Width();
    views_.knob->anchoredPosition.x = (value_ - 0.5f) * width;
  }
}

}  // namespace wb
