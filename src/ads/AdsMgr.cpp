#include "ads/AdsMgr.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace wb {

void AdsMgr::SetService(AdService* service) {
  bool wasSubscribed = static_cast<bool>(subscribed_);
  Unsubscribe();
  service_ = service ? service->Handle<AdService>() : Ref<AdService>();
  if (wasSubscribed) Subscribe();
}

AdService& AdsMgr::Service() {
  if (!service_) {
    // Nothing set up (or the service went with its scene): a service with nothing ready,
    // so every request is answered and the game plays on.
    AdService* none = Object().GetComponent<NoAdService>();
    if (!none) none = &Object().AddComponent<NoAdService>();
    service_ = none->Handle<AdService>();
  }
  return *service_;
}

void AdsMgr::Wake() {
  if (!SetInstance()) return;
  AdService& service = Service();
  if (!service.IsInitialized()) service.Initialize();
  ShowBannerView();
}

void AdsMgr::OnEnable() { Subscribe(); }

void AdsMgr::OnDisable() { Unsubscribe(); }

void AdsMgr::Subscribe() {
  Unsubscribe();
  AdService& service = Service();
  rewardToken_ = service.RewardedCompleted().Add([this](const AdEventArgs& a) { HandleUserEarnedReward(a); });
  closedToken_ = service.InterstitialCompleted().Add([this](const AdEventArgs& a) { HandleInterstitialClosed(a); });
  subscribed_ = service_;
}

void AdsMgr::Unsubscribe() {
  if (AdService* service = subscribed_.Get()) {
    service->RewardedCompleted().Remove(rewardToken_);
    service->InterstitialCompleted().Remove(closedToken_);
  }
  subscribed_.Reset();
}

bool AdsMgr::ShowDelayInterstitial(Callback callback) {
  AdService& service = Service();
  if (!service.IsInterstitialReady()) return false;
  onInterstitialClosed_ = std::move(callback);
  if (simpleTimer_ && simpleTimer_->GetElapsedTime() < SHOW_INTERSTITIAL_DELAY_TIME) return false;
  service.ShowInterstitial();
  simpleTimer_.emplace(*clock_);
  return true;
}

void AdsMgr::ShowRewardedAd(Callback callback) {
  AdService& service = Service();
  if (!service.IsRewardedReady() || RewardedWaitSeconds() > 0) return;
  onUserEarnedReward_ = std::move(callback);
  service.ShowRewarded();
}

void AdsMgr::ShowBannerView() { Service().ShowBanner(BannerPosition::Bottom); }

void AdsMgr::HandleInterstitialClosed(const AdEventArgs&) {
  if (onInterstitialClosed_) onInterstitialClosed_();
  Log::Info("HandleInterstitialClosed event received");
}

int AdsMgr::RewardedWaitSeconds() const { return rewardCooldown_.SecondsLeft(clock_->Now()); }

void AdsMgr::HandleUserEarnedReward(const AdEventArgs&) {
  // Only a reward someone asked for starts the rest; a stray event pays nobody.
  if (!onUserEarnedReward_) return;
  rewardCooldown_.Rewarded(clock_->Now());
  onUserEarnedReward_();
}

bool AdsMgr::OnBackKey() { return Service().OnBackKey(); }

bool AdsMgr::FullScreenShowing() { return Service().FullScreenShowing(); }

}  // namespace wb
