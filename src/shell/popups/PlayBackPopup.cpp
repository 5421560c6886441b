#include "shell/popups/PlayBackPopup.h"

#include "audio/SoundMgr.h"
#include "persistence/DailyController.h"
#include "persistence/StageController.h"
#include "shell/DailyEntry.h"
#include "shell/GameMgr.h"
#include "shell/popups/StageText.h"

namespace wb {

void PlayBackPopup::SetViews(Text* stageText, Button* closeButton, Button* restartButton, Button* goListButton) {
  stageText_ = stageText;
  if (closeButton) closeButton->AddListener([this] { OnCloseButtonClick(); });
  if (restartButton) restartButton->AddListener([this] { OnRestartButtonClick(); });
  if (goListButton) goListButton->AddListener([this] { OnGoListButtonClick(); });
}

void PlayBackPopup::OnShowing(const ObjectArray*) {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  DailyController* daily = game ? game->Daily() : nullptr;
  if (stageText_ && daily && daily->Active())
    stageText_->SetText(DailyEntry::DayTitle(*daily->Active(), daily->Today()));
  else if (stageText_ && game && game->GetStageController())
    stageText_->SetText(StageNumberText(game->GetStageController()->ActiveStage()));
  SoundMgr::Play("popupOpen");
}

void PlayBackPopup::OnRestartButtonClick() {
  SoundMgr::Play("button1");
  HideWith("restart");
}

void PlayBackPopup::OnGoListButtonClick() {
  SoundMgr::Play("button1");
  HideWith("list");
}

void PlayBackPopup::OnCloseButtonClick() {
  SoundMgr::Play("button1");
  HideWith(nullptr);
}

}  // namespace wb
