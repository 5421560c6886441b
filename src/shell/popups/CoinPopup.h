#pragma once
// The coin popup: watch a rewarded advertisement to the end for 40 coins. It stays open while
// and after the advertisement shows; the player closes it.
#include "platform/Button.h"
#include "shell/Popup.h"

namespace wb {

class CoinPopup : public Popup {
 public:
  static constexpr int AD_REWARD = 40;

  CoinPopup() : Popup(PopupId::CoinReward) {}
  void SetViews(Button* rewardButton, Button* closeButton);
  void OnShowing(const ObjectArray* inData) override;
  void Close() override { OnCloseButtonClick(); }
  void OnRewardCoinButtonClick();
  void GetAdReward();
  void OnCloseButtonClick();
};

}  // namespace wb
