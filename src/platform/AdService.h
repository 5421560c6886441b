#pragma once
// What the game needs of an advertising service: starting it, a banner along the bottom edge,
// and full-screen interstitial and rewarded advertisements with readiness queries and
// completion events. The game reaches it only through the ad manager (src/ads/AdsMgr).
#include <string>

#include "platform/Component.h"
#include "platform/Listeners.h"

namespace wb {

/// Which network and placement an event came from; passed along, not looked at by the game.
struct AdEventArgs {
  std::string network;
  std::string placement;
};

enum class BannerPosition { Bottom };

class AdService : public Component {
 public:
  using Event = Listeners<const AdEventArgs&>;

  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
  /// Shows the banner of the standard size at `position`, for the rest of the run.
  virtual void ShowBanner(BannerPosition position) = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedReady() const = 0;
  virtual void ShowRewarded() = 0;

  /// Raised when an interstitial has closed.
  Event& InterstitialCompleted() { return interstitialCompleted_; }
  /// Raised when a rewarded advertisement has run to its end: the reward is earned. An
  /// advertisement closed before that raises nothing.
  Event& RewardedCompleted() { return rewardedCompleted_; }

  /// Whether a full-screen advertisement covers the game now.
  virtual bool FullScreenShowing() const { return false; }
  /// The back key while a full-screen advertisement shows: true when the advertisement took
  /// it (closing itself, or refusing to close yet), so the game beneath does not see it.
  virtual bool OnBackKey() { return false; }

 protected:
  Event interstitialCompleted_;
  Event rewardedCompleted_;
};

/// A service with nothing to show: no banner, never anything ready. The game plays on.
class NoAdService : public AdService {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Initialize() override { initialized_ = true; }
  void ShowBanner(BannerPosition) override {}
  bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial() override {}
  bool IsRewardedReady() const override { return false; }
  void ShowRewarded() override {}

 private:
  bool initialized_ = false;
};

}  // namespace wb
