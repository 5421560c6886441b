#pragma once
// The game's one point of contact with the advertising service. It starts the service and
// its banner, lets interstitials through at most once every SHOW_INTERSTITIAL_DELAY_TIME
// seconds of wall-clock time, and hands the service's completion events to whoever asked
// last: the clear popup asks for interstitials, the coin popup for rewarded advertisements.
#include <functional>
#include <optional>

#include "ads/RewardCooldown.h"
#include "ads/SimpleTimer.h"
#include "platform/AdService.h"
#include "platform/MonoSingleton.h"
#include "platform/Ref.h"

namespace wb {

class AdsMgr : public MonoSingleton<AdsMgr> {
 public:
  static constexpr double SHOW_INTERSTITIAL_DELAY_TIME = 300.0;
  using Callback = std::function<void()>;

  /// The service to use (scene set-up). Without one, nothing is ever ready.
  void SetService(AdService* service);
  AdService& Service();
  /// The clock the spacing is measured on (tests pass their own).
  void SetClock(const WallClock& clock) { clock_ = &clock; }

  /// Shows an interstitial if one is ready and the spacing allows; true if one was shown.
  /// A ready request stores `callback` as the closing listener even when it is refused.
  bool ShowDelayInterstitial(Callback callback);
  /// Shows a rewarded advertisement if one is ready and the rest after the last reward is
  /// over; `callback` hears when the reward is earned. Otherwise nothing happens and the
  /// callback is not kept.
  void ShowRewardedAd(Callback callback);
  /// Whole seconds until a rewarded advertisement may show again; 0 when it may now.
  int RewardedWaitSeconds() const;
  /// Requests the banner along the bottom edge.
  void ShowBannerView();

  void HandleInterstitialClosed(const AdEventArgs& args);
  void HandleUserEarnedReward(const AdEventArgs& args);

  /// The back key: true when a full-screen advertisement took it.
  bool OnBackKey();
  bool FullScreenShowing();

  void Wake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();

  Ref<AdService> service_;
  const WallClock* clock_ = &WallClock::System();
  std::optional<SimpleTimer> simpleTimer_;
  RewardCooldown rewardCooldown_;
  Callback onUserEarnedReward_;
  Callback onInterstitialClosed_;
  // The service whose events are subscribed, and the tokens to unsubscribe them.
  Ref<AdService> subscribed_;
  AdService::Event::Token rewardToken_ = 0;
  AdService::Event::Token closedToken_ = 0;
};

}  // namespace wb
