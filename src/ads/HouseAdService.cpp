#include "ads/HouseAdService.h"

#include "platform/SceneObject.h"

namespace wb {

void HouseAdService::SetViews(const Views& views) {
  banner_ = views.banner ? views.banner->Handle<HouseAdBanner>() : Ref<HouseAdBanner>();
  interstitial_ = views.interstitial ? views.interstitial->Handle<HouseAdCard>() : Ref<HouseAdCard>();
  rewarded_ = views.rewarded ? views.rewarded->Handle<HouseAdCard>() : Ref<HouseAdCard>();
  if (HouseAdCard* card = interstitial_.Get())
    card->onClosed = [this] { interstitialCompleted_.Invoke({"house", "interstitial"}); };
  if (HouseAdCard* card = rewarded_.Get())
    card->onRewardEarned = [this] { rewardedCompleted_.Invoke({"house", "rewarded"}); };
}

void HouseAdService::ShowBanner(BannerPosition) {
  if (HouseAdBanner* banner = banner_.Get()) banner->Show();
}

bool HouseAdService::BannerShowing() const {
  HouseAdBanner* banner = banner_.Get();
  return banner && banner->Object().ActiveInHierarchy();
}

bool HouseAdService::CardReady(const Ref<HouseAdCard>& card) const {
  return initialized_ && card && !FullScreenShowing();
}

bool HouseAdService::IsInterstitialReady() const { return CardReady(interstitial_); }
bool HouseAdService::IsRewardedReady() const { return CardReady(rewarded_); }

const HouseOffer& HouseAdService::TakeOffer() {
  const HouseOffer& offer = HouseOffers()[nextOffer_];
  nextOffer_ = (nextOffer_ + 1) % static_cast<int>(HouseOffers().size());
  return offer;
}

void HouseAdService::ShowInterstitial() {
  if (IsInterstitialReady()) interstitial_->Show(TakeOffer());
}

void HouseAdService::ShowRewarded() {
  if (IsRewardedReady()) rewarded_->Show(TakeOffer());
}

bool HouseAdService::FullScreenShowing() const {
  HouseAdCard* a = interstitial_.Get();
  HouseAdCard* b = rewarded_.Get();
  return (a && a->Showing()) || (b && b->Showing());
}

bool HouseAdService::OnBackKey() {
  for (HouseAdCard* card : {interstitial_.Get(), rewarded_.Get()})
    if (card && card->Showing()) {
      // An interstitial that may not close yet keeps the key too: the game beneath is covered.
      card->RequestClose();
      return true;
    }
  return false;
}

}  // namespace wb
