#include "shell/screens/ListScreen.h"

#include "persistence/StageController.h"
#include "shell/GameMgr.h"
#include "shell/ScreenMgr.h"

namespace wb {
namespace {
StageController* Stages() {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  return game ? game->GetStageController() : nullptr;
}
}  // namespace

void ListScreen::SetViews(Text* progressText, Button* playButton, Button* backButton) {
  progressText_ = progressText;
  if (playButton) playButton->AddListener([this] { OnPlayButtonClick(); });
  if (backButton) backButton->AddListener([this] { OnBackButtonClick(); });
}

void ListScreen::OnRewind(const ObjectArray*) {
  StageController* stages = Stages();
  if (!stages || !progressText_) return;
  progressText_->SetText("스테이지 " + std::to_string(stages->LastUnlockStage() + 1) + " / " +
                         std::to_string(stages->StageCount()));
}

void ListScreen::OnPlayButtonClick() {
  StageController* stages = Stages();
  ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance();
  if (!stages || !screens) return;
  stages->SetActiveStage(stages->LastUnlockStage());
  screens->ShowScreenById(ScreenId::Play, true, nullptr, true, 0.25f);
}

void ListScreen::OnBackButtonClick() {
  if (ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance())
    screens->ShowScreenById(ScreenId::Title, true, nullptr, true, 0.25f);
}

}  // namespace wb
