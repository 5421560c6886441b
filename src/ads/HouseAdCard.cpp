#include "ads/HouseAdCard.h"

#include <cmath>
#include <string>

#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace wb {
namespace {
int SecondsLeft(float total, float elapsed) { return static_cast<int>(std::ceil(std::max(0.f, total - elapsed))); }
}  // namespace

void HouseAdCard::SetViews(Kind kind, const Views& views) {
  kind_ = kind;
  views_ = views;
  if (views_.close) views_.close->AddListener([this] { RequestClose(); });
}

void HouseAdCard::Show(const HouseOffer& offer) {
  showing_ = true;
  rewardEarned_ = false;
  elapsed_ = 0;
  shownSeconds_ = -1;
  if (views_.art) views_.art->SetPicture(offer.cardPicture);
  if (views_.title) views_.title->SetText(offer.title);
  if (views_.body) views_.body->SetText(offer.body);
  Object().SetAsLastSibling();
  Object().SetActive(true);
  Refresh();
  if (views_.group) {
    fade_.Kill();
    views_.group->SetAlpha(0);
    InputGroup* group = views_.group;
    fade_ = Tweens::Float([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1, FADE_SECONDS,
                          group->Life());
  }
}

bool HouseAdCard::CanClose() const {
  return showing_ && (kind_ == Kind::Rewarded || elapsed_ >= CLOSE_DELAY);
}

bool HouseAdCard::RequestClose() {
  if (!CanClose()) return false;
  showing_ = false;
  fade_.Kill();
  Object().SetActive(false);
  if (onClosed) onClosed();
  return true;
}

void HouseAdCard::Update(float deltaTime) {
  if (!showing_) return;
  elapsed_ += deltaTime;
  if (kind_ == Kind::Rewarded && !rewardEarned_ && elapsed_ >= REWARD_SECONDS) {
    rewardEarned_ = true;
    shownSeconds_ = -1;
    if (onRewardEarned) onRewardEarned();
  }
  Refresh();
}

void HouseAdCard::Refresh() {
  if (kind_ == Kind::Rewarded && views_.progress) {
    // The bar grows across its track as the count runs.
    UiRect& bar = views_.progress->Rect();
    float track = bar.Object().Parent() ? bar.Object().Parent()->Rect().Width() : bar.Width();
    bar.SetSize({track * std::min(1.f, elapsed_ / REWARD_SECONDS), bar.Height()});
  }
  int seconds = SecondsLeft(kind_ == Kind::Rewarded ? REWARD_SECONDS : CLOSE_DELAY, elapsed_);
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  if (kind_ == Kind::Interstitial) {
    bool closable = CanClose();
    if (views_.close) views_.close->SetInteractable(closable);
    if (views_.closeLabel)
      views_.closeLabel->SetText(closable ? "닫기" : std::to_string(seconds) + "초 뒤에 닫을 수 있어요");
    return;
  }
  if (views_.status)
    views_.status->SetText(rewardEarned_ ? "보상을 받았어요!" : std::to_string(seconds) + "초 뒤에 보상을 받아요");
  if (views_.note) views_.note->Object().SetActive(!rewardEarned_);
  if (views_.closeLabel) views_.closeLabel->SetText("닫기");
}

}  // namespace wb
