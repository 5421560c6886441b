#include "ui/CanvasScalerSetter.h"

#include "platform/Scene.h"
#include "platform/UiScaler.h"

namespace wb {

float CanvasScalerSetter::MatchFor(Vec2 screen) { return screen.y * 9 / 16 >= screen.x ? 0.f : 1.f; }

void CanvasScalerSetter::Apply() {
  appliedFor_ = GetScene().ScreenSize();
  float match = MatchFor(appliedFor_);
  for (UiScaler* scaler : Object().GetComponentsInChildren<UiScaler>(false)) {
    scaler->SetMatch(match);
    scaler->Apply();
  }
}

void CanvasScalerSetter::Update(float) {
  if (GetScene().ScreenSize() != appliedFor_) Apply();
}

}  // namespace wb
