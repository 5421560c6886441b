// The game's own advertising in the real game scene: the banner below the screens, the two
// cards with their counts, taps and the back key through the same input path a finger uses.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ads/AdsMgr.h"
#include "ads/HouseAdBanner.h"
#include "ads/HouseAdCard.h"
#include "ads/HouseAdService.h"
#include "ads/HouseOffer.h"
#include "platform/Input.h"
#include "platform/Toast.h"
#include "support/PlayFixture.h"

namespace wb {
namespace {

class HouseAdsTest : public test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Launch();
    ads = MonoSingleton<AdsMgr>::Instance();
    ASSERT_NE(ads, nullptr);
    service = scene().FindAnyComponent<HouseAdService>();
    ASSERT_NE(service, nullptr);
    interstitial = Card("InterstitialCard");
    rewarded = Card("RewardedCard");
  }
  HouseAdCard* Card(const std::string& name) {
    SceneObject* o = scene().FindObject(name);
    return o ? o->GetComponent<HouseAdCard>() : nullptr;
  }
  static Vec2 Middle(const SceneObject& o) {
    RectF r = o.Rect().WorldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  void Tap(Vec2 at) {
    Press(at);
    Release();
  }
  void TapClose(const HouseAdCard& card) { Tap(Middle(*card.Object().Find("Panel/Close"))); }
  void PressBack() {
    Input::PushKey(Key::Back);
    Frame();
  }
  /// Runs frames until `seconds` have passed since the card was shown.
  void RunUntil(const HouseAdCard& card, float seconds) {
    while (card.Showing() && card.Elapsed() + 1.f / 60 < seconds) Frame();
  }

  AdsMgr* ads = nullptr;
  HouseAdService* service = nullptr;
  HouseAdCard* interstitial = nullptr;
  HouseAdCard* rewarded = nullptr;
};

TEST_F(HouseAdsTest, TheBannerRunsAlongTheBottomEdgeAndTheScreensEndAboveIt) {
  ASSERT_TRUE(service->BannerShowing());
  RectF banner = scene().FindObject("Banner")->Rect().WorldRect();
  RectF screens = scene().FindObject("Screens")->Rect().WorldRect();
  RectF popups = scene().FindObject("Popups")->Rect().WorldRect();
  EXPECT_FLOAT_EQ(banner.y, 0);
  EXPECT_FLOAT_EQ(banner.w, ScreenSize().x);
  EXPECT_FLOAT_EQ(banner.h, HouseAdBanner::HEIGHT);
  for (const RectF& layer : {screens, popups}) {
    EXPECT_FLOAT_EQ(layer.y, banner.y + banner.h);  // nothing of a screen or a popup lies under it
    EXPECT_FLOAT_EQ(layer.y + layer.h, ScreenSize().y);
  }
}

TEST_F(HouseAdsTest, AShortToastHidesTheBannersLineWhateverTheOffer) {
  const Text* line = scene().FindObject("Banner")->Find("Content/Line")->GetComponent<Text>();
  const RectF box = Toast::Box("코인이 부족해요", ScreenSize().x, 1);
  for (size_t turn = 0; turn < HouseOffers().size(); ++turn) {
    SCOPED_TRACE(line->Value());
    const RectF r = line->Rect().WorldRect();
    const float textEnd = r.x + std::min(r.w, line->PreferredWidth());
    EXPECT_LE(box.x, r.x);
    EXPECT_GE(box.x + box.w, textEnd) << "the banner's line shows beside the message";
    EXPECT_LE(box.y, r.y + r.h / 2);
    EXPECT_GE(box.y + box.h, r.y + r.h / 2);
    Step(HouseAdBanner::TURN_SECONDS + HouseAdBanner::FADE_SECONDS);
  }
}

TEST_F(HouseAdsTest, OnAScreenWithoutRoomToSpareTheScreensShrinkWholeAboveTheBanner) {
  scene().SetScreenSize({720, 1280});
  Frame();
  RectF screens = scene().FindObject("Screens")->Rect().WorldRect();
  EXPECT_FLOAT_EQ(screens.y, HouseAdBanner::HEIGHT);
  EXPECT_FLOAT_EQ(screens.h, 1280 - HouseAdBanner::HEIGHT);
  EXPECT_FLOAT_EQ(screens.w, 720);
  // Laid out on the reference height still: the play screen's parts keep their proportions.
  EXPECT_FLOAT_EQ(scene().FindObject("Screens")->Rect().Height(), 1280);
}

TEST_F(HouseAdsTest, TheBannerTakesTheOffersInTurn) {
  auto* banner = scene().FindObject("Banner")->GetComponent<HouseAdBanner>();
  std::set<int> seen{banner->OfferIndex()};
  for (int turn = 0; turn < 3; ++turn) {
    Step(HouseAdBanner::TURN_SECONDS + HouseAdBanner::FADE_SECONDS);
    seen.insert(banner->OfferIndex());
  }
  EXPECT_EQ(seen.size(), HouseOffers().size());
}

// The interstitial: a tap on its close button, or the back key, at a moment after it opened.
struct CloseAttempt {
  const char* name;
  float at;
  bool backKey;
  bool closes;
};

class InterstitialClose : public HouseAdsTest, public ::testing::WithParamInterface<CloseAttempt> {};

TEST_P(InterstitialClose, TheCardClosesOnlyOnceThreeSecondsHavePassed) {
  const CloseAttempt& attempt = GetParam();
  int closed = 0;
  ASSERT_TRUE(ads->ShowDelayInterstitial([&] { ++closed; }));
  EXPECT_TRUE(ads->FullScreenShowing());
  RunUntil(*interstitial, attempt.at);
  if (attempt.backKey) PressBack();
  else TapClose(*interstitial);
  EXPECT_EQ(interstitial->Showing(), !attempt.closes);
  EXPECT_EQ(closed, attempt.closes ? 1 : 0);
  // Whatever the attempt, once the card may close a tap closes it, and it is told once.
  RunUntil(*interstitial, HouseAdCard::CLOSE_SECONDS + 0.1f);
  TapClose(*interstitial);
  EXPECT_FALSE(interstitial->Showing());
  EXPECT_EQ(closed, 1);
}

INSTANTIATE_TEST_SUITE_P(HouseAds, InterstitialClose,
                         ::testing::Values(CloseAttempt{"tap_at_once", 0.5f, false, false},
                                           CloseAttempt{"tap_just_before", 2.9f, false, false},
                                           CloseAttempt{"tap_after", 3.1f, false, true},
                                           CloseAttempt{"back_at_once", 0.5f, true, false},
                                           CloseAttempt{"back_just_before", 2.9f, true, false},
                                           CloseAttempt{"back_after", 3.1f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rewarded card: closed (by its button or the back key) at a moment, or left to run.
struct RewardCase {
  const char* name;
  float closeAt;  // < 0: not closed before the count runs out
  bool backKey;
  bool rewarded;
};

class RewardedClose : public HouseAdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedClose, TheRewardComesOnlyWhenTheCountRunsOut) {
  const RewardCase& c = GetParam();
  int rewards = 0;
  ads->ShowRewardedAd([&] { rewards += 40; });
  ASSERT_TRUE(rewarded->Showing());
  if (c.closeAt >= 0) {
    RunUntil(*rewarded, c.closeAt);
    if (c.backKey) PressBack();
    else TapClose(*rewarded);
    EXPECT_FALSE(rewarded->Showing());  // a rewarded card may always be closed
  }
  Step(HouseAdCard::REWARD_SECONDS + 1);
  EXPECT_EQ(rewards, c.rewarded ? 40 : 0);
  if (rewarded->Showing()) {
    TapClose(*rewarded);  // closing after the reward earns nothing more
    EXPECT_FALSE(rewarded->Showing());
  }
  EXPECT_EQ(rewards, c.rewarded ? 40 : 0);
}

INSTANTIATE_TEST_SUITE_P(HouseAds, RewardedClose,
                         ::testing::Values(RewardCase{"closed_at_once", 0.1f, false, false},
                                           RewardCase{"closed_just_before_the_end", 4.9f, false, false},
                                           RewardCase{"back_key_early", 2.0f, true, false},
                                           RewardCase{"left_to_run", -1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAdsTest, WhileACardCountsTheFrontEndKeepsItsClockAtFullSpeed) {
  // A front end slows its clock when nothing is due; the count must stay in real seconds.
  for (int i = 0; i < 600 && engine->SomethingDue(); ++i) Frame();  // the title's intro plays out
  ASSERT_FALSE(engine->SomethingDue());                             // the title alone lets the front end idle
  for (HouseAdCard* card : {interstitial, rewarded}) {
    if (card == interstitial) ads->ShowDelayInterstitial(nullptr);
    else ads->ShowRewardedAd(nullptr);
    ASSERT_TRUE(card->Showing());
    while (card == interstitial ? !card->CanClose() : !card->RewardEarned()) {
      ASSERT_TRUE(engine->SomethingDue()) << card->Elapsed();
      Frame();
    }
    EXPECT_NEAR(card->Elapsed(), card == interstitial ? HouseAdCard::CLOSE_SECONDS : HouseAdCard::REWARD_SECONDS,
                0.05f);
    TapClose(*card);
    ASSERT_FALSE(card->Showing());
  }
}

TEST_F(HouseAdsTest, TheRewardedCountIsShownSecondBySecond) {
  ads->ShowRewardedAd(nullptr);
  auto* status = rewarded->Object().Find("Panel/Status")->GetComponent<Text>();
  std::vector<std::string> shown{status->Value()};
  while (rewarded->Showing() && !rewarded->RewardEarned()) {
    Frame();
    if (status->Value() != shown.back()) shown.push_back(status->Value());
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"5초 뒤에 보상을 받아요", "4초 뒤에 보상을 받아요", "3초 뒤에 보상을 받아요",
                                      "2초 뒤에 보상을 받아요", "1초 뒤에 보상을 받아요", "보상을 받았어요!"}));
}

TEST_F(HouseAdsTest, ACardCoversTheGameAndTakesTheBackKeyBeforeThePopups) {
  auto* screens = MonoSingleton<ScreenMgr>::Instance();
  auto* popups = MonoSingleton<PopupMgr>::Instance();
  GameScreen* before = screens->ActiveScreen();
  popups->Show(PopupId::Setting);
  Step(0.5f);
  ASSERT_TRUE(popups->IsShowing(PopupId::Setting));
  ASSERT_TRUE(ads->ShowDelayInterstitial(nullptr));

  Tap({ScreenSize().x / 2, ScreenSize().y / 2});  // lands on the card, not on what lies beneath
  PressBack();                                    // too early to close: the card keeps the key
  Step(0.5f);
  EXPECT_TRUE(interstitial->Showing());
  EXPECT_TRUE(popups->IsShowing(PopupId::Setting));

  RunUntil(*interstitial, HouseAdCard::CLOSE_SECONDS + 0.1f);
  PressBack();  // closes the card only
  Step(0.5f);
  EXPECT_FALSE(interstitial->Showing());
  EXPECT_TRUE(popups->IsShowing(PopupId::Setting));
  PressBack();  // and now the popup
  Step(0.5f);
  EXPECT_FALSE(popups->IsShowing(PopupId::Setting));
  EXPECT_EQ(screens->ActiveScreen(), before);
}

TEST_F(HouseAdsTest, NothingIsReadyWhileACardIsOnScreenAndTheCardsTakeTheOffersInTurn) {
  std::vector<std::string> titles;
  auto titleOf = [](HouseAdCard& card) { return card.Object().Find("Panel/Title")->GetComponent<Text>()->Value(); };
  ASSERT_TRUE(ads->ShowDelayInterstitial(nullptr));
  titles.push_back(titleOf(*interstitial));
  ads->ShowRewardedAd([] { ADD_FAILURE() << "no rewarded card over an interstitial"; });
  EXPECT_FALSE(rewarded->Showing());
  RunUntil(*interstitial, HouseAdCard::CLOSE_SECONDS + 0.1f);
  TapClose(*interstitial);

  ads->ShowRewardedAd(nullptr);
  ASSERT_TRUE(rewarded->Showing());
  titles.push_back(titleOf(*rewarded));
  EXPECT_FALSE(service->IsInterstitialReady());
  TapClose(*rewarded);
  EXPECT_TRUE(service->IsInterstitialReady());
  ads->ShowRewardedAd(nullptr);
  titles.push_back(titleOf(*rewarded));
  EXPECT_EQ(std::set<std::string>(titles.begin(), titles.end()).size(), HouseOffers().size());
}

// A tap on the banner opens what its offer speaks of; where that would leave the stage (or
// leave a popup behind) it only says where to find it.
struct BannerTap {
  const char* name;
  OfferAction offer;
  ScreenId on;
  ScreenId leadsTo;
  bool guideOpens;
};

class BannerTapTest : public HouseAdsTest, public ::testing::WithParamInterface<BannerTap> {
 protected:
  HouseAdBanner& Banner() { return *scene().FindObject("Banner")->GetComponent<HouseAdBanner>(); }
  void TurnTo(OfferAction action) {
    for (size_t turn = 0; turn <= HouseOffers().size() && HouseOffers()[Banner().OfferIndex()].action != action; ++turn)
      Step(HouseAdBanner::TURN_SECONDS + HouseAdBanner::FADE_SECONDS);
    ASSERT_EQ(HouseOffers()[Banner().OfferIndex()].action, action);
  }
  ScreenId ActiveScreen() { return MonoSingleton<ScreenMgr>::Instance()->ActiveScreen()->ID(); }
};

TEST_P(BannerTapTest, OpensItsOfferWhereThatCostsTheStageNothing) {
  const BannerTap& c = GetParam();
  if (c.on == ScreenId::Play) {
    StartStage(1, GameMode::NonCheck);
  } else {
    ASSERT_TRUE(MonoSingleton<ScreenMgr>::Instance()->ShowScreenById(c.on, true, nullptr, false, 0));
    Frame();
  }
  TurnTo(c.offer);
  const HouseOffer& offer = HouseOffers()[Banner().OfferIndex()];
  Toast::Clear();
  Tap(Middle(Banner().Object()));
  Step(1);
  PopupMgr* popups = MonoSingleton<PopupMgr>::Instance();
  EXPECT_EQ(ActiveScreen(), c.leadsTo);
  EXPECT_EQ(popups->IsShowing(PopupId::Guide), c.guideOpens);
  if (c.leadsTo == c.on && !c.guideOpens) {
    EXPECT_EQ(popups->GetOpenPopupCount(), 0);
    EXPECT_EQ(Toast::Current(), offer.whereToFind);
  }
  if (c.on == ScreenId::Play) {
    EXPECT_EQ(game->State(), GameState::Play);
    EXPECT_FALSE(ads->FullScreenShowing());
  }
}

INSTANTIATE_TEST_SUITE_P(
    HouseAds, BannerTapTest,
    ::testing::Values(
        BannerTap{"TrophyFromTheMainMenu", OfferAction::TrophyRoom, ScreenId::Main, ScreenId::Trophy, false},
        BannerTap{"TrophyFromTheStageList", OfferAction::TrophyRoom, ScreenId::List, ScreenId::Trophy, false},
        BannerTap{"GuideFromTheMainMenu", OfferAction::Guide, ScreenId::Main, ScreenId::Main, true},
        BannerTap{"EasyModeFromTheStageList", OfferAction::EasyMode, ScreenId::List, ScreenId::List, true},
        BannerTap{"TrophyDuringAStage", OfferAction::TrophyRoom, ScreenId::Play, ScreenId::Play, false},
        BannerTap{"GuideDuringAStage", OfferAction::Guide, ScreenId::Play, ScreenId::Play, false},
        BannerTap{"EasyModeDuringAStage", OfferAction::EasyMode, ScreenId::Play, ScreenId::Play, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAdsTest, WithAPopupOpenTheTrophyOfferLeavesTheScreenAsItIs) {
  ASSERT_TRUE(MonoSingleton<ScreenMgr>::Instance()->ShowScreenById(ScreenId::Main, true, nullptr, false, 0));
  MonoSingleton<PopupMgr>::Instance()->Show(PopupId::Setting);
  Step(0.5f);
  auto* banner = scene().FindObject("Banner")->GetComponent<HouseAdBanner>();
  while (HouseOffers()[banner->OfferIndex()].action != OfferAction::TrophyRoom)
    Step(HouseAdBanner::TURN_SECONDS + HouseAdBanner::FADE_SECONDS);
  Tap(Middle(banner->Object()));
  Step(1);
  EXPECT_EQ(MonoSingleton<ScreenMgr>::Instance()->ActiveScreen()->ID(), ScreenId::Main);
  EXPECT_TRUE(MonoSingleton<PopupMgr>::Instance()->IsShowing(PopupId::Setting));
  EXPECT_EQ(Toast::Current(), HouseOffers()[banner->OfferIndex()].whereToFind);
}

class NoAdsTest : public test::PlayTest {};

TEST_F(NoAdsTest, WithoutAdvertisingThereIsNoBannerNothingIsReadyAndTheScreensTakeTheWholeHeight) {
  BuildGameScene(scene(), {.houseAds = false});
  Frame();
  AdsMgr* ads = MonoSingleton<AdsMgr>::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(scene().FindObject("Banner"), nullptr);
  EXPECT_EQ(scene().FindAnyComponent<HouseAdService>(), nullptr);
  RectF screens = scene().FindObject("Screens")->Rect().WorldRect();
  EXPECT_FLOAT_EQ(screens.y, 0);
  EXPECT_FLOAT_EQ(screens.h, ScreenSize().y);
  int calls = 0;
  EXPECT_FALSE(ads->ShowDelayInterstitial([&] { ++calls; }));
  ads->ShowRewardedAd([&] { ++calls; });
  Step(HouseAdCard::REWARD_SECONDS + 1);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(ads->FullScreenShowing());

  // The back key goes to the game as before.
  MonoSingleton<PopupMgr>::Instance()->Show(PopupId::Setting);
  Step(0.5f);
  Input::PushKey(Key::Back);
  Step(0.5f);
  EXPECT_FALSE(MonoSingleton<PopupMgr>::Instance()->IsShowing(PopupId::Setting));
}

}  // namespace
}  // namespace wb
