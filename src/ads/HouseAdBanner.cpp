#include "ads/HouseAdBanner.h"

#include "platform/SceneObject.h"

namespace wb {

void HouseAdBanner::Show() {
  Object().SetActive(true);
  timer_ = 0;
  ShowOffer(offer_);
}

void HouseAdBanner::ShowOffer(int index) {
  offer_ = index % static_cast<int>(HouseOffers().size());
  const HouseOffer& offer = HouseOffers()[offer_];
  if (views_.icon) views_.icon->SetPicture(offer.iconPicture);
  if (views_.line) views_.line->SetText(offer.bannerLine);
}

void HouseAdBanner::OnBannerClick() {
  if (tapListener_) tapListener_(HouseOffers()[offer_]);
}

void HouseAdBanner::Update(float deltaTime) {
  timer_ += deltaTime;
  if (timer_ < TURN_SECONDS) return;
  timer_ -= TURN_SECONDS;
  InputGroup* group = views_.content;
  if (!group) {
    ShowOffer(offer_ + 1);
    return;
  }
  // Fade out, change the offer at the dark moment, fade back in.
  turn_.Kill();
  auto get = [group] { return group->Alpha(); };
  auto set = [group](float a) { group->SetAlpha(a); };
  turn_ = Tweens::NewSequence();
  turn_.Append(Tweens::Float(get, set, 0, FADE_SECONDS / 2, group->Life()))
      .AppendCallback([this] { ShowOffer(offer_ + 1); })
      .Append(Tweens::Float(get, set, 1, FADE_SECONDS / 2, group->Life()));
}

void HouseAdBanner::OnDisable() {
  // A turn cut short leaves the line readable when the strip shows again.
  turn_.Kill();
  if (views_.content) views_.content->SetAlpha(1);
}

}  // namespace wb
