#include "ui/LoopMotion.h"

#include "platform/SceneObject.h"

namespace wb {

void LoopMotion::OnEnable() {
  tween_.Kill();
  if (scale_) {
    Rect().localScale = {1, 1};
    tween_ = Tweens::Scale(Rect(), pulse_, seconds_);
  } else {
    Rect().anchoredPosition = from_;
    tween_ = Tweens::AnchoredPosition(Rect(), to_, seconds_);
  }
  tween_.SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

}  // namespace wb
