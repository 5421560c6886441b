#include "ads/HouseAdCard.h"

#include <string>

#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace wb {

void HouseAdCard::SetViews(Kind kind, const Views& views) {
  kind_ = kind;
  views_ = views;
  if (views_.close) views_.close->AddListener([this] { RequestClose(); });
}

void HouseAdCard::Show(const HouseOffer& offer) {
  Stop();
  showing_ = true;
  rewardEarned_ = false;
  secondsShown_ = 0;
  shownAt_ = FrameClock::Time();
  if (views_.art) views_.art->SetPicture(offer.cardPicture);
  if (views_.title) views_.title->SetText(offer.title);
  if (views_.body) views_.body->SetText(offer.body);
  Object().SetAsLastSibling();
  Object().SetActive(true);
  if (InputGroup* group = views_.group) {
    group->SetAlpha(0);
    fade_ = Tweens::Float([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1, FADE_SECONDS,
                          group->Life());
  }
  if (kind_ == Kind::Rewarded && views_.progress) {
    // The bar grows steadily across its track over the whole count.
    UiRect& bar = views_.progress->Rect();
    SceneObject* track = bar.Object().Parent();
    float full = track ? track->Rect().Width() : bar.Width();
    bar.SetSize({0, bar.Height()});
    UiRect* rect = &bar;
    bar_ = Tweens::Float([rect] { return rect->Width(); },
                         [rect](float w) {
                           rect->SetSize({w, rect->Height()});
                         },
                         full, static_cast<float>(REWARD_SECONDS), views_.progress->Life())
               .SetEase(Ease::Linear);
  }
  Refresh();
  tick_ = DelayedCalls::After(1, [this] { Tick(); });
}

void HouseAdCard::Tick() {
  if (!showing_) return;
  ++secondsShown_;
  if (kind_ == Kind::Rewarded && !rewardEarned_ && secondsShown_ >= REWARD_SECONDS) {
    rewardEarned_ = true;
    if (onRewardEarned) onRewardEarned();
  }
  Refresh();
  if (secondsShown_ < CountSeconds()) tick_ = DelayedCalls::After(1, [this] { Tick(); });
}

float HouseAdCard::Elapsed() const { return showing_ ? static_cast<float>(FrameClock::Time() - shownAt_) : 0; }

bool HouseAdCard::CanClose() const { return showing_ && (kind_ == Kind::Rewarded || secondsShown_ >= CLOSE_SECONDS); }

bool HouseAdCard::RequestClose() {
  if (!CanClose()) return false;
  Stop();
  Object().SetActive(false);
  if (onClosed) onClosed();
  return true;
}

void HouseAdCard::Stop() {
  showing_ = false;
  tick_.Cancel();
  fade_.Kill();
  bar_.Kill();
}

void HouseAdCard::OnDestroy() { Stop(); }

void HouseAdCard::Refresh() {
  const int left = CountSeconds() - secondsShown_;
  if (kind_ == Kind::Interstitial) {
    bool closable = CanClose();
    if (views_.close) views_.close->SetInteractable(closable);
    if (views_.closeLabel)
      views_.closeLabel->SetText(closable ? "닫기" : std::to_string(left) + "초 뒤에 닫을 수 있어요");
    return;
  }
  if (views_.status)
    views_.status->SetText(rewardEarned_ ? "보상을 받았어요!" : std::to_string(left) + "초 뒤에 보상을 받아요");
  if (views_.note) views_.note->Object().SetActive(!rewardEarned_);
  if (views_.closeLabel) views_.closeLabel->SetText("닫기");
}

}  // namespace wb
