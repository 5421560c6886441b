#include "shell/screens/MainScreen.h"

#include <algorithm>

#include "persistence/StageController.h"
#include "shell/GameMgr.h"
#include "shell/Navigation.h"
#include "shell/popups/StageText.h"
#include "shell/screens/TrophyScreen.h"

namespace wb {

void MainScreen::SetViews(const Views& views) {
  views_ = views;
  auto bind = [](Button* button, auto handler) {
    if (button) button->AddListener(handler);
  };
  bind(views.playButton, [this] { OnPlayButtonClick(); });
  bind(views.guideButton, [this] { OnGuideButtonClick(); });
  bind(views.trophyButton, [this] { OnTrophyButtonClick(); });
  bind(views.settingButton, [this] { OnSettingButtonClick(); });
  bind(views.coinButton, [this] { OnCoinButtonClick(); });
  bind(views.backButton, [this] { OnBackButtonClick(); });
}

int MainScreen::Level(int lastUnlockStage, int stageCount) { return std::min(lastUnlockStage + 1, stageCount); }

std::string MainScreen::TrophyPictureForLevel(int level) {
  return TrophyScreen::TrophyPictureName(level / TrophyScreen::TROPHY_PER_STAGE);
}

void MainScreen::OnRewind(const ObjectArray*) {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  StageController* stages = game ? game->GetStageController() : nullptr;
  if (!stages) return;
  int level = Level(stages->LastUnlockStage(), stages->StageCount());
  if (views_.levelText) views_.levelText->SetText(StageNumberText(level - 1));
  if (RawImage* trophy = views_.trophyImage) {
    trophy->SetPicture(TrophyPictureForLevel(level));
    trophy->SetNativeSize();
  }
  ShowCoins(game->Coin());
}

void MainScreen::ShowCoins(int coins) {
  if (views_.coinText) views_.coinText->SetText(std::to_string(coins));
}

void MainScreen::OnEnable() {
  if (GameMgr* game = MonoSingleton<GameMgr>::Instance())
    coinListener_ = game->OnCoinChanged().Add([this](int coins) { ShowCoins(coins); });
}

void MainScreen::OnDisable() {
  if (MonoSingleton<GameMgr>::AppIsClosing()) return;
  if (GameMgr* game = MonoSingleton<GameMgr>::Instance()) game->OnCoinChanged().Remove(coinListener_);
}

void MainScreen::OnBackButtonClick() { nav::ShowPopup(PopupId::Quit); }
void MainScreen::OnPlayButtonClick() { nav::ShowScreen(ScreenId::List); }
void MainScreen::OnTrophyButtonClick() { nav::ShowScreen(ScreenId::Trophy); }
void MainScreen::OnGuideButtonClick() { nav::ShowPopup(PopupId::Guide); }
void MainScreen::OnSettingButtonClick() { nav::ShowPopup(PopupId::Setting); }
void MainScreen::OnCoinButtonClick() { nav::ShowPopup(PopupId::CoinReward); }

}  // namespace wb
