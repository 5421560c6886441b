#include "shell/screens/TitleScreen.h"

#include "platform/SceneObject.h"
#include "platform/Toast.h"

namespace wb {

void TitleScreen::SetViews(Button* tapArea, UiRect* clickTransform) {
  tapArea_ = tapArea;
  clickTransform_ = clickTransform;
  if (tapArea_) tapArea_->AddListener([this] { OnTapClick(); });
}

void TitleScreen::OnRewind(const ObjectArray*) {
  if (!clickTransform_) return;
  clickTween_.Kill();
  clickTransform_->localScale = {1, 1};
  clickTween_ = Tweens::Scale(*clickTransform_, 1.12f, 0.8f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

void TitleScreen::OnDisable() { clickTween_.Kill(); }

void TitleScreen::OnTapClick() {
  // The menus arrive with the shell; until then the title says so.
  Toast::Show("업데이트 준비중입니다");
}

}  // namespace wb
