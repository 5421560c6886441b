#pragma once
// The coin popup: watch a rewarded advertisement to the end for 40 coins. It stays open while
// and after the advertisement shows; the player closes it. After a reward the next one rests
// a while: the note says how long, following the clock while the popup is open, and the
// button is greyed until then.
#include <string>

#include "platform/Button.h"
#include "platform/Text.h"
#include "shell/Popup.h"

namespace wb {

class CoinPopup : public Popup {
 public:
  static constexpr int AD_REWARD = 40;

  CoinPopup() : Popup(PopupId::CoinReward) {}
  void SetViews(Button* rewardButton, Button* closeButton, Text* note);
  void OnShowing(const ObjectArray* inData) override;
  void Close() override { OnCloseButtonClick(); }
  void Update(float deltaTime) override;
  void OnRewardCoinButtonClick();
  void GetAdReward();
  void OnCloseButtonClick();

  /// The note under the reward: the offer, or how long until the next advertisement.
  static std::string NoteText(int waitSeconds);

 private:
  void ShowNote();
  Ref<Text> note_;
  Ref<Button> rewardButton_;  // greyed while the next advertisement rests
  int shownWait_ = -1;        // the wait the note shows, so it is set only when it changes
};

}  // namespace wb
