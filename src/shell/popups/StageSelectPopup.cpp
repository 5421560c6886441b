#include "shell/popups/StageSelectPopup.h"

#include "audio/SoundMgr.h"
#include "persistence/SaveController.h"
#include "persistence/StageController.h"
#include "play/GameController.h"
#include "shell/GameMgr.h"
#include "shell/Navigation.h"
#include "shell/popups/StageText.h"

namespace wb {
namespace {
void ShowObject(SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void StageSelectPopup::SetViews(const Views& views) {
  views_ = views;
  auto bind = [](Button* button, auto handler) {
    if (button) button->AddListener(handler);
  };
  bind(views.startButton, [this] { OnStartButtonClick(); });
  bind(views.continueButton, [this] { OnContinueButtonClick(); });
  bind(views.newPlayButton, [this] { OnNewPlayButtonClick(); });
  bind(views.checkModeButton, [this] { OnCheckModeButtonClick(); });
  bind(views.unCheckModeButton, [this] { OnUnCheckModeButtonClick(); });
  bind(views.closeButton, [this] { OnCloseButtonClick(); });
  if (views.dictionaryButton)
    if (auto* button = views.dictionaryButton->GetComponent<Button>())
      bind(button, [this] { OnDictionaryButtonClick(); });
}

std::string StageSelectPopup::ModeText(bool easyMode) {
  return std::string("현재 쉬운 모드가 <color=red>") + (easyMode ? "선택" : "해제") + "</color>되어 있어요.";
}

void StageSelectPopup::OnShowing(const ObjectArray*) {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  StageController* stages = game ? game->GetStageController() : nullptr;
  SaveController* saves = game ? game->GetSaveController() : nullptr;
  if (stages && views_.stageText) views_.stageText->SetText(StageNumberText(stages->ActiveStage()));
  OnGameModeChanged();
  std::shared_ptr<SaveData> saveData;
  bool unfinished = stages && saves && saves->GetSaveData(stages->ActiveStage(), saveData);
  ShowObject(views_.page1, !unfinished);
  ShowObject(views_.page2, unfinished);
  ShowObject(views_.dictionaryButton, stages && stages->ActiveStage() < stages->LastUnlockStage());
  if (unfinished && views_.currentModeText)
    views_.currentModeText->SetText(ModeText(saveData->gameMode == GameMode::Check));
  SoundMgr::Play("popupOpen");
}

void StageSelectPopup::OnStartButtonClick() {
  SoundMgr::Play("button1");
  HideWith("start");
}

void StageSelectPopup::OnContinueButtonClick() {
  SoundMgr::Play("button1");
  HideWith("start");
}

void StageSelectPopup::OnNewPlayButtonClick() {
  SoundMgr::Play("button1");
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  if (game && game->GetStageController() && game->GetSaveController())
    game->GetSaveController()->RemoveSaveData(game->GetStageController()->ActiveStage());
  ShowObject(views_.page1, true);
  ShowObject(views_.page2, false);
}

void StageSelectPopup::OnCheckModeButtonClick() {
  SoundMgr::Play("button1");
  GameController::SetChosenMode(GameMode::NonCheck);
  OnGameModeChanged();
}

void StageSelectPopup::OnUnCheckModeButtonClick() {
  SoundMgr::Play("button1");
  GameController::SetChosenMode(GameMode::Check);
  OnGameModeChanged();
}

void StageSelectPopup::OnGameModeChanged() {
  ShowObject(views_.checkModeObj, GameController::ChosenMode() == GameMode::Check);
  ShowObject(views_.uncheckModeObj, GameController::ChosenMode() == GameMode::NonCheck);
}

void StageSelectPopup::OnDictionaryButtonClick() { nav::ShowPopup(PopupId::Dictionary); }

void StageSelectPopup::OnCloseButtonClick() {
  SoundMgr::Play("button1");
  HideWith("close");
}

}  // namespace wb
