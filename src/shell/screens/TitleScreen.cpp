#include "shell/screens/TitleScreen.h"

#include "audio/SoundMgr.h"
#include "platform/SceneObject.h"
#include "shell/ScreenMgr.h"

namespace wb {

void TitleScreen::SetViews(Button* tapArea, UiRect* clickTransform) {
  clickTransform_ = clickTransform;
  if (tapArea) tapArea->AddListener([this] { OnScreenClick(); });
}

void TitleScreen::OnEndAnimation() {
  endAnimationTrigger_ = true;
  if (clickTransform_) {
    // The opening can end on its own just after a tap skipped it: one pulse only.
    clickTween_.Kill();
    clickTween_ = Tweens::Scale(*clickTransform_, PULSE_SCALE, PULSE_SECONDS).SetLoops(-1, LoopType::Yoyo);
  }
  if (SoundMgr* sounds = MonoSingleton<SoundMgr>::Instance()) sounds->PlayMusic(sounds->bgm1, true);
}

void TitleScreen::OnScreenClick() {
  SoundMgr::Play("button1");
  if (ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance())
    screens->ShowScreenById(ScreenId::Main, true, nullptr, true, ScreenMgr::FADE_TIME);
  if (!endAnimationTrigger_) OnEndAnimation();
}

void TitleScreen::OnDisable() { clickTween_.Kill(); }

}  // namespace wb
