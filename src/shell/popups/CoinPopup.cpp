#include "shell/popups/CoinPopup.h"

#include "ads/AdsMgr.h"
#include "audio/SoundMgr.h"
#include "shell/GameMgr.h"

namespace wb {
namespace {
int RewardedWait() {
  AdsMgr* ads = MonoSingleton<AdsMgr>::Instance();
  return ads ? ads->RewardedWaitSeconds() : 0;
}
}  // namespace

void CoinPopup::SetViews(Button* rewardButton, Button* closeButton, Text* note) {
  if (rewardButton) rewardButton->AddListener([this] { OnRewardCoinButtonClick(); });
  if (closeButton) closeButton->AddListener([this] { OnCloseButtonClick(); });
  note_ = note ? note->Handle<Text>() : Ref<Text>();
  rewardButton_ = rewardButton ? rewardButton->Handle<Button>() : Ref<Button>();
}

std::string CoinPopup::NoteText(int waitSeconds) {
  if (waitSeconds <= 0) return "광고를 끝까지 보면\n코인 " + std::to_string(AD_REWARD) + "개를 드려요.";
  const int minutes = waitSeconds / 60, seconds = waitSeconds % 60;
  std::string wait;
  if (minutes > 0) wait = std::to_string(minutes) + "분";
  if (seconds > 0) wait += (wait.empty() ? "" : " ") + std::to_string(seconds) + "초";
  return "다음 광고는 " + wait + " 뒤에 볼 수 있어요.";
}

void CoinPopup::OnShowing(const ObjectArray*) {
  SoundMgr::Play("popupOpen");
  ShowNote();
}

// The frames of a still screen come five times a second, often enough for a count of seconds;
// the note is written only when the count changes, so a still popup stays still.
void CoinPopup::Update(float) {
  if (IsShowing()) ShowNote();
}

void CoinPopup::ShowNote() {
  const int wait = RewardedWait();
  if (wait == shownWait_) return;
  shownWait_ = wait;
  if (note_) note_->SetText(NoteText(wait));
  if (rewardButton_) rewardButton_->SetInteractable(wait <= 0);
}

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
  SoundMgr::Play("coinCount");  // the ting of the clear's count: coins have come in
  ShowNote();
}

void CoinPopup::OnCloseButtonClick() { HideWith(nullptr); }

}  // namespace wb
