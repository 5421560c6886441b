#pragma once
// The game's own advertising service, the one the game ships with: a banner strip along the
// bottom edge, a full-screen interstitial card and a rewarded card, all advertising the
// game's own features. A card is ready whenever no card is on screen.
#include "ads/HouseAdBanner.h"
#include "ads/HouseAdCard.h"
#include "platform/AdService.h"

namespace wb {

class HouseAdService : public AdService {
 public:
  struct Views {
    HouseAdBanner* banner = nullptr;
    HouseAdCard* interstitial = nullptr;
    HouseAdCard* rewarded = nullptr;
  };
  void SetViews(const Views& views);

  bool IsInitialized() const override { return initialized_; }
  void Initialize() override { initialized_ = true; }
  void ShowBanner(BannerPosition position) override;
  bool IsInterstitialReady() const override;
  void ShowInterstitial() override;
  bool IsRewardedReady() const override;
  void ShowRewarded() override;
  bool FullScreenShowing() const override;
  bool OnBackKey() override;

  bool BannerShowing() const;
  /// The offer the next card shows (they take turns).
  int NextOffer() const { return nextOffer_; }

 private:
  bool CardReady(const Ref<HouseAdCard>& card) const;
  const HouseOffer& TakeOffer();
  Ref<HouseAdBanner> banner_;
  Ref<HouseAdCard> interstitial_;
  Ref<HouseAdCard> rewarded_;
  bool initialized_ = false;
  int nextOffer_ = 0;
};

}  // namespace wb
