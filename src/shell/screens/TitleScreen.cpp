#include "shell/screens/TitleScreen.h"

#include "platform/SceneObject.h"
#include "shell/ScreenMgr.h"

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
  // The menus arrive with the shell; until then the title opens the play screen on the
  // stage the player has reached.
  if (auto* screens = MonoSingleton<ScreenMgr>::Instance()) screens->ShowScreenById(ScreenId::Play, true, nullptr, true, 0.25f);
}

}  // namespace wb
