#include "shell/popups/CoinPopup.h"

#include "ads/AdsMgr.h"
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
  // The reward comes only when the advertisement has run to its end.
  auto self = Handle<CoinPopup>();
  if (AdsMgr* ads = MonoSingleton<AdsMgr>::Instance())
    ads->ShowRewardedAd([self] {
      if (self) self->GetAdReward();
    });
}

void CoinPopup::GetAdReward() {
  if (GameMgr* game = MonoSingleton<GameMgr>::Instance()) game->AddCoin(AD_REWARD);
}

void CoinPopup::OnCloseButtonClick() { HideWith(nullptr); }

}  // namespace wb
