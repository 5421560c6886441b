// The ad manager over a service whose readiness the test sets, on a clock the test moves.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdsMgr.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

class FakeAdService : public AdService {
 public:
  bool IsInitialized() const override { return initialized; }
  void Initialize() override {
    initialized = true;
    ++initializations;
  }
  void ShowBanner(BannerPosition position) override { banners.push_back(position); }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial() override { ++interstitialsShown; }
  bool IsRewardedReady() const override { return rewardedReady; }
  void ShowRewarded() override { ++rewardedShown; }

  void CloseInterstitial() { interstitialCompleted_.Invoke({"house", "interstitial"}); }
  void EarnReward() { rewardedCompleted_.Invoke({"house", "rewarded"}); }

  bool initialized = false;
  int initializations = 0;
  std::vector<BannerPosition> banners;
  bool interstitialReady = true;
  bool rewardedReady = true;
  int interstitialsShown = 0;
  int rewardedShown = 0;
};

class AdsMgrTest : public test::EngineTest {
 protected:
  void SetUp() override {
    MonoSingleton<AdsMgr>::ResetForNewGame();
    EngineTest::SetUp();
  }
  void Build(bool serviceInitialized = false) {
    scene().Load([&](SceneObject& root) {
      service = &root.AddChild("AdService").AddComponent<FakeAdService>();
      service->initialized = serviceInitialized;
      ads = &root.AddChild("AdsMgr").AddComponent<AdsMgr>();
      ads->SetService(service);
      ads->SetClock(clock);
    });
  }

  ManualWallClock clock;
  FakeAdService* service = nullptr;
  AdsMgr* ads = nullptr;
};

TEST_F(AdsMgrTest, WakingStartsTheServiceOnceAndRequestsTheBottomBanner) {
  Build(false);
  EXPECT_EQ(service->initializations, 1);
  EXPECT_EQ(service->banners, std::vector<BannerPosition>{BannerPosition::Bottom});
  EXPECT_EQ(MonoSingleton<AdsMgr>::Instance(), ads);

  MonoSingleton<AdsMgr>::ResetForNewGame();
  Build(true);  // a service already started is not started again
  EXPECT_EQ(service->initializations, 0);
}

// Interstitial requests at moments of the wall clock, with the service ready or not.
struct Request {
  double at;  // seconds after the first request
  bool ready;
  bool shown;  // what ShowDelayInterstitial answers
};
struct SpacingCase {
  const char* name;
  std::vector<Request> requests;
};

class InterstitialSpacing : public AdsMgrTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(InterstitialSpacing, OneInterstitialAtMostEveryFiveMinutes) {
  Build();
  auto start = clock.Now();
  int expectedShows = 0;
  for (const Request& r : GetParam().requests) {
    SCOPED_TRACE("request at " + std::to_string(r.at) + " s");
    clock.Set(start);
    clock.Advance(r.at);
    service->interstitialReady = r.ready;
    EXPECT_EQ(ads->ShowDelayInterstitial(nullptr), r.shown);
    expectedShows += r.shown ? 1 : 0;
    EXPECT_EQ(service->interstitialsShown, expectedShows);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AdsMgr, InterstitialSpacing,
    ::testing::Values(
        // The first of a run shows at once; 120 s later is too soon; 310 s after the first shows.
        SpacingCase{"first_then_too_soon_then_due", {{0, true, true}, {120, true, false}, {310, true, true}}},
        // Exactly 300 s is due; the window counts from the last one shown.
        SpacingCase{"due_at_exactly_300", {{0, true, true}, {300, true, true}, {599, true, false}, {600, true, true}}},
        // Nothing ready starts no timer: the next ready request is judged against the last shown.
        SpacingCase{"not_ready_starts_no_timer", {{0, true, true}, {200, false, false}, {310, true, true}}},
        SpacingCase{"not_ready_first", {{0, false, false}, {5, true, true}, {10, true, false}}},
        // A refused request does not restart the window either.
        SpacingCase{"refused_does_not_restart", {{0, true, true}, {299, true, false}, {301, true, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsMgrTest, ARefusedRequestStillReplacesTheClosingListener) {
  Build();
  std::vector<std::string> told;
  ASSERT_TRUE(ads->ShowDelayInterstitial([&] { told.push_back("first"); }));
  service->CloseInterstitial();
  EXPECT_EQ(told, std::vector<std::string>{"first"});

  clock.Advance(60);
  EXPECT_FALSE(ads->ShowDelayInterstitial([&] { told.push_back("second"); }));
  service->CloseInterstitial();  // the next close tells the listener of the refused request
  EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(Log::Contains("HandleInterstitialClosed event received"));

  // A request while nothing is ready changes nothing, not even the listener.
  service->interstitialReady = false;
  EXPECT_FALSE(ads->ShowDelayInterstitial([&] { told.push_back("third"); }));
  service->CloseInterstitial();
  EXPECT_EQ(told.back(), "second");
}

TEST_F(AdsMgrTest, ARewardReachesTheLastCallerAndNothingHappensWhenNoneIsReady) {
  Build();
  int coins = 0;
  auto reward = [&] { coins += 40; };

  service->rewardedReady = false;
  ads->ShowRewardedAd(reward);
  EXPECT_EQ(service->rewardedShown, 0);
  service->EarnReward();  // a stray event: no listener was stored
  EXPECT_EQ(coins, 0);

  service->rewardedReady = true;
  ads->ShowRewardedAd(reward);
  service->EarnReward();
  clock.Advance(RewardCooldown::SECONDS);
  ads->ShowRewardedAd(reward);
  service->EarnReward();
  EXPECT_EQ(service->rewardedShown, 2);
  EXPECT_EQ(coins, 80);
}

TEST_F(AdsMgrTest, ARewardedAdvertisementRestsTwoMinutesAfterTheLastReward) {
  struct Case {
    const char* name;
    double after;  // seconds of wall-clock time after the reward; negative: the clock set back
    bool shown;
    int wait;  // whole seconds still to wait, as the coin popup tells them
  } cases[] = {
      {"at once", 0, false, 120},       {"a second later", 1, false, 119},
      {"just before", 119.5, false, 1}, {"two minutes later", 120, true, 0},
      {"long after", 3600, true, 0},    {"with the clock set back", -600, false, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build();
    ads->ShowRewardedAd([] {});
    service->EarnReward();
    ASSERT_EQ(service->rewardedShown, 1);
    clock.Advance(c.after);
    EXPECT_EQ(ads->RewardedWaitSeconds(), c.wait);
    ads->ShowRewardedAd([] {});
    EXPECT_EQ(service->rewardedShown, c.shown ? 2 : 1);
  }
}

TEST_F(AdsMgrTest, AnAdvertisementClosedBeforeItsRewardNeedsNoRest) {
  Build();
  ads->ShowRewardedAd([] {});
  service->rewardedShown = 0;  // closed early: no reward event
  EXPECT_EQ(ads->RewardedWaitSeconds(), 0);
  ads->ShowRewardedAd([] {});
  EXPECT_EQ(service->rewardedShown, 1);
}

TEST_F(AdsMgrTest, EventsReachTheManagerOnlyWhileItIsEnabled) {
  Build();
  int closes = 0, rewards = 0;
  ads->ShowDelayInterstitial([&] { ++closes; });
  ads->ShowRewardedAd([&] { ++rewards; });

  ads->Object().SetActive(false);
  service->CloseInterstitial();
  service->EarnReward();
  EXPECT_EQ(closes + rewards, 0);

  ads->Object().SetActive(true);
  service->CloseInterstitial();
  service->EarnReward();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsMgrTest, WithoutAServiceNothingIsReadyAndTheGamePlaysOn) {
  scene().Load([&](SceneObject& root) { ads = &root.AddChild("AdsMgr").AddComponent<AdsMgr>(); });
  int calls = 0;
  EXPECT_FALSE(ads->ShowDelayInterstitial([&] { ++calls; }));
  ads->ShowRewardedAd([&] { ++calls; });
  EXPECT_FALSE(ads->OnBackKey());
  EXPECT_FALSE(ads->FullScreenShowing());
  EXPECT_EQ(calls, 0);
}

TEST_F(AdsMgrTest, TheManagerFallsBackWhenItsServiceIsDestroyed) {
  Build();
  service->Object().Destroy();
  Frame();
  EXPECT_FALSE(ads->ShowDelayInterstitial(nullptr));
}

}  // namespace
}  // namespace wb
