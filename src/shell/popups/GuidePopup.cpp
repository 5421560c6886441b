#include "shell/popups/GuidePopup.h"

#include "audio/SoundMgr.h"
#include "persistence/StageController.h"
#include "shell/GameMgr.h"
#include "shell/ScreenMgr.h"

namespace wb {

void GuidePopup::SetViews(Button* tutorialButton, Button* closeButton) {
  if (tutorialButton) tutorialButton->AddListener([this] { OnTutorialButtonClick(); });
  if (closeButton) closeButton->AddListener([this] { OnCloseButtonClick(); });
}

void GuidePopup::OnShowing(const ObjectArray*) { SoundMgr::Play("popupOpen"); }

void GuidePopup::OnCloseButtonClick() {
  SoundMgr::Play("button1");
  HideWith(nullptr);
}

void GuidePopup::OnTutorialButtonClick() {
  SoundMgr::Play("button1");
  HideWith(nullptr);
  // Like every popup that leads to another screen, the fade starts once the popup has closed.
  tutorialCall_.Cancel();
  tutorialCall_ = DelayedCalls::After(AnimationDuration(), [] {
    GameMgr* game = MonoSingleton<GameMgr>::Instance();
    ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance();
    if (!game || !game->GetStageController() || !screens) return;
    game->GetStageController()->SetActiveStage(0);
    screens->ShowScreenById(ScreenId::Play, true, nullptr, true, ScreenMgr::FADE_TIME);
  });
}

}  // namespace wb
