// The popups of the menus on the real scene: the sound switches through the sound manager,
// the rate button only where it can open a store, quitting on the desktop and in a browser,
// coins for a rewarded advertisement watched to its end, and the guide's tutorial replay.
#include <gtest/gtest.h>

#include "ads/AdsMgr.h"
#include "platform/AdService.h"
#include "platform/WallClock.h"
#include "scene/Theme.h"
#include "shell/AppInfo.h"
#include "shell/ShellFixture.h"
#include "ui/VolumeSlider.h"

namespace wb {
namespace {

/// An advertising service with nothing to show.
class NothingReady : public AdService {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize() override {}
  void ShowBanner(BannerPosition) override {}
  bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial() override {}
  bool IsRewardedReady() const override { return false; }
  void ShowRewarded() override {}
};

class MenuPopupsTest : public test::ShellTest {
 protected:
  void OpenFromMain(const std::string& button, PopupId popup) {
    Show(ScreenId::Main);
    TapAndWait(button);
    ASSERT_TRUE(Popups()->IsShowing(popup));
  }
  std::string SwitchPicture(const std::string& row) {
    return At("SettingPopup/Panel/" + row + "/Switch").GetComponent<Image>()->Picture();
  }
  SoundMgr* Sounds() { return MonoSingleton<SoundMgr>::Instance(); }
  ManualWallClock clock;
  /// The rewarded card counts down, pays, and is closed by the player.
  void WatchRewardedAd() {
    TapOn("CoinPopup/Panel/Watch");
    ASSERT_TRUE(MonoSingleton<AdsMgr>::Instance()->FullScreenShowing());
    Step(5.5f);
    Tap(At("RewardedCard/Panel/Close"));
    Step(0.5f);
    ASSERT_FALSE(MonoSingleton<AdsMgr>::Instance()->FullScreenShowing());
  }
};

TEST_F(MenuPopupsTest, TheSwitchesShowAndChangeTheSoundManagersSettings) {
  Launch(Stages(3));
  Step(2.5f);  // the title's opening ends: the music plays
  ASSERT_EQ(Sounds()->MusicState(), PlayingState::Playing);
  Sounds()->ToggleMusic();  // music off before the popup opens
  OpenFromMain("MainScreen/Settings", PopupId::Setting);
  // A level shows in the accent while its sound plays, quiet while it is switched off.
  auto muted = [&](const std::string& level) {
    return At("SettingPopup/Panel/" + level + "/Fill").GetComponent<Image>()->GetColor() != theme::ACCENT;
  };
  EXPECT_EQ(SwitchPicture("Music"), "UI/switch_off");
  EXPECT_EQ(SwitchPicture("Sound"), "UI/switch_on");
  EXPECT_TRUE(muted("MusicLevel"));  // a level whose sound is off looks it
  EXPECT_FALSE(muted("SoundLevel"));

  TapOn("SettingPopup/Panel/Music/Switch");
  EXPECT_TRUE(Sounds()->IsMusicON());
  EXPECT_EQ(Sounds()->MusicState(), PlayingState::Playing);  // resumed
  EXPECT_EQ(SwitchPicture("Music"), "UI/switch_on");
  EXPECT_FALSE(muted("MusicLevel"));
  TapOn("SettingPopup/Panel/Sound/Switch");
  EXPECT_FALSE(Sounds()->IsSoundOn());
  EXPECT_EQ(SwitchPicture("Sound"), "UI/switch_off");
  EXPECT_TRUE(muted("SoundLevel"));
  // Kept for the next run.
  Relaunch(Stages(3));
  EXPECT_FALSE(Sounds()->IsSoundOn());
  EXPECT_TRUE(Sounds()->IsMusicON());
}

TEST_F(MenuPopupsTest, TheLevelsFollowTheFingerAndOutliveTheirSwitches) {
  Launch(Stages(3));
  Step(2.5f);
  OpenFromMain("MainScreen/Settings", PopupId::Setting);
  // Where a point of the track lies on screen: 0 its left end, 1 its right end.
  auto along = [&](const std::string& track, float x) {
    RectF r = At("SettingPopup/Panel/" + track).Rect().WorldRect();
    return Vec2{r.x + x * r.w, r.y + 0.5f * r.h};
  };
  EXPECT_FLOAT_EQ(At("SettingPopup/Panel/MusicLevel").GetComponent<VolumeSlider>()->Value(), 1.f);
  // A press lands the level where it is; a drag carries it, past the end no further than full.
  Press(along("MusicLevel", 0.25f));
  EXPECT_NEAR(Sounds()->MusicVolume(), 0.25f, 0.011f);
  Slide(along("MusicLevel", 0.6f));
  Release();
  EXPECT_NEAR(Sounds()->MusicVolume(), 0.6f, 0.011f);
  EXPECT_NEAR(Sounds()->ActiveBgmSource()->Volume(), 0.6f, 0.011f);
  Press(along("SoundLevel", 0.5f));
  Slide(along("SoundLevel", 1.4f));
  Release();
  EXPECT_FLOAT_EQ(Sounds()->SoundVolume(), 1.f);
  Tap(along("SoundLevel", 0.1f));
  EXPECT_NEAR(Sounds()->SfxSource()->Volume(), 0.1f, 0.011f);

  // The switches off and on again: the levels stay where the player left them.
  TapOn("SettingPopup/Panel/Music/Switch");
  TapOn("SettingPopup/Panel/Sound/Switch");
  TapOn("SettingPopup/Panel/Music/Switch");
  TapOn("SettingPopup/Panel/Sound/Switch");
  Relaunch(Stages(3));
  EXPECT_NEAR(Sounds()->MusicVolume(), 0.6f, 0.011f);
  EXPECT_NEAR(Sounds()->SoundVolume(), 0.1f, 0.011f);
  OpenFromMain("MainScreen/Settings", PopupId::Setting);
  EXPECT_NEAR(At("SettingPopup/Panel/MusicLevel").GetComponent<VolumeSlider>()->Value(), 0.6f, 0.011f);
}

// A finger lands on the knob, not on the thin track: where the knob overhangs the track's
// ends (its outer half at a full or an empty level) it still carries the level.
TEST_F(MenuPopupsTest, TheKnobCarriesTheLevelWhereItOverhangsTheTrack) {
  Launch(Stages(3));
  Step(2.5f);
  OpenFromMain("MainScreen/Settings", PopupId::Setting);
  const RectF track = At("SettingPopup/Panel/MusicLevel").Rect().WorldRect();
  const RectF knob = At("SettingPopup/Panel/MusicLevel/Knob").Rect().WorldRect();
  ASSERT_GT(knob.x + knob.w, track.x + track.w);  // the level is full: the knob overhangs the end
  Press({knob.x + 0.9f * knob.w, track.y + 0.5f * track.h});
  Slide({track.x + 0.5f * track.w, track.y + 0.5f * track.h});
  Release();
  EXPECT_NEAR(Sounds()->MusicVolume(), 0.5f, 0.011f);
}

TEST_F(MenuPopupsTest, TheVibrationHasItsSwitchWhereTheDeviceCanVibrate) {
  for (bool canVibrate : {true, false}) {
    SCOPED_TRACE(canVibrate ? "a phone that vibrates" : "a device without a vibration");
    TearDown();
    SetUp();
    host.canVibrate = canVibrate;
    Launch(Stages(3));
    OpenFromMain("MainScreen/Settings", PopupId::Setting);
    EXPECT_EQ(Shown("SettingPopup/Panel/Haptic"), canVibrate);
    if (!canVibrate) continue;
    EXPECT_EQ(SwitchPicture("Haptic"), "UI/switch_on");
    TapOn("SettingPopup/Panel/Haptic/Switch");
    EXPECT_FALSE(Sounds()->IsHapticOn());
    EXPECT_EQ(SwitchPicture("Haptic"), "UI/switch_off");
    Relaunch(Stages(3));
    EXPECT_FALSE(Sounds()->IsHapticOn());
  }
}

TEST_F(MenuPopupsTest, SettingsOpenedDuringPlayPauseItUntilTheBackKeyClosesThem) {
  Launch(Stages(3));
  StartStage(1, GameMode::Check);
  Tap(On("Settings"));
  Step(0.4f);
  EXPECT_EQ(game->State(), GameState::Pause);
  PressBack();
  Step(0.5f);
  EXPECT_FALSE(Popups()->IsShowing(PopupId::Setting));
  EXPECT_EQ(game->State(), GameState::Play);
}

TEST_F(MenuPopupsTest, TheRateButtonShowsOnlyWhereItOpensAStorePage) {
  struct Case {
    const char* what;
    std::string installedFrom;
    bool shown;
    std::string opens;
  } cases[] = {
      {"the desktop or the browser: from no store", "", false, ""},
      {"from a store the game is listed in", "test-store", true, "https://store.example/app/app.wordblocks"},
      {"from a store it is not listed in", "other-store", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    host.storeName = c.installedFrom;
    host.openedLinks.clear();
    Launch(Stages(3));
    AppInfo* info = MonoSingleton<AppInfo>::Instance();
    ASSERT_TRUE(info->Load(R"({"appName":"낱말 블록","bundleId":"app.wordblocks","storeId":"123",
        "stores":[{"name":"test-store","link":"https://store.example/app/","appends":"bundleId"}]})"));
    info->CompleteLinks();
    OpenFromMain("MainScreen/Settings", PopupId::Setting);
    EXPECT_EQ(Shown("SettingPopup/Panel/Rate"), c.shown);
    if (c.shown) {
      TapOn("SettingPopup/Panel/Rate");
      ASSERT_EQ(host.openedLinks.size(), 1u);
      EXPECT_EQ(host.openedLinks[0], c.opens);
    }
  }
}

TEST(AppInfoTest, LinksGetTheirIdentifiersOnceAndBadConfigurationChangesNothing) {
  AppInfo info;
  ASSERT_TRUE(info.Load(R"({"appName":"낱말 블록","bundleId":"app.wordblocks","storeId":"42",
      "stores":[{"name":"a","link":"https://a.example/?id=","shareLink":"https://a.example/s/","appends":"bundleId"},
                {"name":"b","link":"https://b.example/app/id","appends":"storeId"}],
      "socialPages":[{"link":"https://social.example/","id":"wordblocks"}]})"));
  info.CompleteLinks();
  info.CompleteLinks();  // once only
  EXPECT_EQ(info.stores[0].link, "https://a.example/?id=app.wordblocks");
  EXPECT_EQ(info.stores[0].shareLink, "https://a.example/s/app.wordblocks");
  EXPECT_EQ(info.stores[1].link, "https://b.example/app/id42");
  EXPECT_EQ(info.socialPages[0].link, "https://social.example/wordblocks");
  for (const char* bad : {"", "[1, 2]", "{\"appName\": ", "not json"}) {
    EXPECT_FALSE(info.Load(bad)) << bad;
    EXPECT_EQ(info.APP_NAME, "낱말 블록");
  }
  // The shipped configuration reads.
  AppInfo shipped;
  EXPECT_TRUE(shipped.LoadBuiltIn());
  EXPECT_EQ(shipped.APP_NAME, "낱말 블록");
}

TEST_F(MenuPopupsTest, QuittingEndsTheGameOnTheDesktopAndReturnsToTheTitleInABrowser) {
  struct Case {
    const char* what;
    bool canQuit;
    bool quits;
    ScreenId after;
  } cases[] = {{"desktop", true, true, ScreenId::Main}, {"browser", false, false, ScreenId::Title}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    host.canQuit = c.canQuit;
    host.quitRequested = false;
    Launch(Stages(3));
    Show(ScreenId::Main);
    PressBack();  // the back key on the main menu asks first
    Step(0.4f);
    ASSERT_TRUE(Popups()->IsShowing(PopupId::Quit));
    TapOn("QuitPopup/Panel/Quit");
    Step(0.8f);
    EXPECT_EQ(host.quitRequested, c.quits);
    EXPECT_EQ(Active(), c.after);
  }
}

TEST_F(MenuPopupsTest, EveryRewardedAdvertisementWatchedToItsEndPaysFortyCoins) {
  Launch(Stages(3));
  MonoSingleton<AdsMgr>::Instance()->SetClock(clock);
  Game()->SetCoin(5);
  OpenFromMain("MainScreen/Coins", PopupId::CoinReward);
  SoundMgr::ClearPlayed();
  WatchRewardedAd();
  EXPECT_EQ(Coins(), 45);
  EXPECT_EQ(TextAt("MainScreen/Coins/Amount")->Value(), "45");
  EXPECT_EQ(CountPlayed("coinCount"), 1) << "the coins paid ring as they arrive";
  clock.Advance(120);
  Step(0.3f);
  WatchRewardedAd();
  EXPECT_EQ(Coins(), 85);
  EXPECT_TRUE(Popups()->IsShowing(PopupId::CoinReward));  // the player closes it
  // Closed early, a card pays nothing, and the next one need not wait.
  clock.Advance(120);
  Step(0.3f);
  TapOn("CoinPopup/Panel/Watch");
  Step(2);
  Tap(At("RewardedCard/Panel/Close"));
  Step(5);
  EXPECT_EQ(Coins(), 85);
  EXPECT_EQ(CountPlayed("coinCount"), 2) << "a card closed early pays nothing and rings for nothing";
  TapOn("CoinPopup/Panel/Watch");
  EXPECT_TRUE(MonoSingleton<AdsMgr>::Instance()->FullScreenShowing());
}

TEST_F(MenuPopupsTest, TheNextRewardedAdvertisementWaitsTwoMinutesAndThePopupSaysHowLong) {
  Launch(Stages(3));
  MonoSingleton<AdsMgr>::Instance()->SetClock(clock);
  Game()->SetCoin(5);
  OpenFromMain("MainScreen/Coins", PopupId::CoinReward);
  const std::string offer = TextAt("CoinPopup/Panel/Note")->Value();
  WatchRewardedAd();
  ASSERT_EQ(Coins(), 45);
  struct Case {
    double wait;       // seconds of wall-clock time since the step before
    const char* note;  // nothing: the popup offers the advertisement again
    bool shows;
  } cases[] = {
      {0, "다음 광고는 2분 뒤에 볼 수 있어요.", false},
      {5, "다음 광고는 1분 55초 뒤에 볼 수 있어요.", false},
      {55, "다음 광고는 1분 뒤에 볼 수 있어요.", false},
      {59.5, "다음 광고는 1초 뒤에 볼 수 있어요.", false},
      {0.5, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wait << " s more");
    clock.Advance(c.wait);
    Step(0.3f);  // the popup reads the clock as frames pass, without a tap
    EXPECT_EQ(TextAt("CoinPopup/Panel/Note")->Value(), c.note ? c.note : offer);
    EXPECT_EQ(Usable("CoinPopup/Panel/Watch"), c.shows) << "the button looks as usable as it is";
    TapOn("CoinPopup/Panel/Watch");
    EXPECT_EQ(MonoSingleton<AdsMgr>::Instance()->FullScreenShowing(), c.shows);
  }
  Step(5.5f);
  Tap(At("RewardedCard/Panel/Close"));
  Step(0.5f);
  EXPECT_EQ(Coins(), 85);
}

TEST_F(MenuPopupsTest, WithNoAdvertisementReadyTheRewardButtonChangesNothing) {
  Launch(Stages(3));
  NothingReady& nothing = scene().Root().AddChild("NothingReady").AddComponent<NothingReady>();
  MonoSingleton<AdsMgr>::Instance()->SetService(&nothing);
  Game()->SetCoin(5);
  OpenFromMain("MainScreen/Coins", PopupId::CoinReward);
  TapOn("CoinPopup/Panel/Watch");
  Step(6);
  EXPECT_EQ(Coins(), 5);
  EXPECT_TRUE(Popups()->IsShowing(PopupId::CoinReward));
  EXPECT_FALSE(MonoSingleton<AdsMgr>::Instance()->FullScreenShowing());
}

TEST_F(MenuPopupsTest, ThePlayScreensCoinBalanceOpensTheCoinPopup) {
  Launch(Stages(3));
  StartStage(1, GameMode::Check);
  Tap(On("Coins"));
  Step(0.4f);
  EXPECT_TRUE(Popups()->IsShowing(PopupId::CoinReward));
}

// The scrolling sections end above the tutorial button: a card scrolled to the bottom is
// not half hidden under it, and the last one keeps clear of it by a visible gap.
TEST_F(MenuPopupsTest, TheGuidesSectionsEndAboveItsTutorialButton) {
  Launch(Stages(3));
  OpenFromMain("MainScreen/Guide/Face", PopupId::Guide);
  const RectF sections = At("GuidePopup/Panel/Sections").Rect().WorldRect();
  const RectF button = At("GuidePopup/Panel/Tutorial").Rect().WorldRect();
  EXPECT_GE(sections.y, button.y + button.h);  // y grows upwards

  // Scrolled to its end by a finger, the last card ends well above the button.
  const Vec2 middle = Middle(At("GuidePopup/Panel/Sections"));
  for (int swipe = 0; swipe < 3; ++swipe) {
    Press(middle);
    Slide(middle + Vec2{0, sections.h * 0.8f}, 8);
    Release();
    Step(1);
  }
  const SceneObject& content = At("GuidePopup/Panel/Sections/Content");
  const RectF last = content.Child(content.ChildCount() - 1).Rect().WorldRect();
  const float unit = At("GuidePopup/Panel").Rect().WorldRect().h / 1040;  // the panel's reference height
  EXPECT_NEAR(last.y, sections.y, unit);                                  // scrolled all the way
  EXPECT_GE(last.y - (button.y + button.h), 30 * unit);
}

TEST_F(MenuPopupsTest, TheGuideCanPlayTheTutorialStageAgain) {
  Launch(Stages(5));
  stageController->SetProgressData(0, ProgressData(true, true, 3));
  stageController->SetLastUnlockStage(3);
  OpenFromMain("MainScreen/Guide/Face", PopupId::Guide);
  TapOn("GuidePopup/Panel/Tutorial");
  Step(1.2f);
  EXPECT_EQ(Active(), ScreenId::Play);
  EXPECT_EQ(stageController->ActiveStage(), 0);
  EXPECT_TRUE(game->StageReady());
  EXPECT_TRUE(Tutorial()->Object().ActiveSelf());
  EXPECT_EQ(Tutorial()->CurPage(), 0);
  EXPECT_FALSE(Popups()->IsShowing(PopupId::Guide));
}

}  // namespace
}  // namespace wb
