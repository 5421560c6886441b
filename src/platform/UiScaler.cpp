/*
 * Centres the canvas and scales it afresh on every update, so a new screen size needs no
 * notification.
 */
#include "platform/UiScaler.h"

#include <cmath>

#include "platform/Scene.h"

namespace wb {

float UiScaler::ScaleFor(Vec2 screen) const {
  if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float logWidth = std::log2(screen.x / reference_.x);
  float logHeight = std::log2(screen.y / reference_.y);
  return std::pow(2.f, Lerp(logWidth, logHeight, match_));
}

void UiScaler::Apply() {
  Vec2 screen = GetScene().ScreenSize();
  float scale = ScaleFor(screen);
  auto& rect = Rect();
  rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {0, 0};
  rect.localScale = {scale, scale};
  // Dividing cancels the scale: 1440 pixels at scale 2 make 720 units, which fill the screen
  // again.
  rect.sizeDelta = screen / scale;
}

}  // namespace wb
