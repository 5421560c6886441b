#include "shell/popups/CoinPopup.h"

#include "audio/SoundMgr.h"
#include "shell/GameMgr.h"

namespace wb {

void CoinPopup::SetViews(Button* rewardButton, Button* closeButton) {
  if (rewardButton) rewardButton->AddListener([this] { OnRewardCoinButtonClick(); });
  if (closeButton) closeButton->AddListener([this] { OnCloseButtonClick(); });
}

void CoinPopup::OnShowing(const ObjectArray*) { SoundMgr::Play("popupOpen"); }

void CoinPopup::OnRewardCoinButtonClick() {
  SoundMgr::Play("button1");
  GetAdReward();
}

void CoinPopup::GetAdReward() {
  if (GameMgr* game = MonoSingleton<GameMgr>::Instance()) game->SetCoin(game->Coin() + AD_REWARD);
}

void CoinPopup::OnCloseButtonClick() { HideWith(nullptr); }

}  // namespace wb
