// The screens around the play on the real scene: the title's opening and pulse, the main
// menu's level and trophy, the trophy room's pages and tints, the back key on each screen,
// and the width-or-height rule reaching the canvases that scale the screens and popups.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PageScroller.h"
#include "platform/Pictures.h"
#include "platform/UiScaler.h"
#include "shell/ShellFixture.h"
#include "shell/screens/TrophyScreen.h"

namespace wb {
namespace {

class ScreensTest : public test::ShellTest {
 protected:
  TitleScreen* Title() { return scene().FindAnyComponent<TitleScreen>(); }
};

TEST_F(ScreensTest, TheDigitKeyOneTakesAScreenshotOnlyWithTheDeveloperAidsAndOpensNothing) {
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "--dev" : "a player's game");
    TearDown();
    SetUp();
    sceneOptions.developerAids = developer;
    Launch(Stages(3));
    Log::Clear();
    Input::PushKey(Key::Digit1);
    Frame();
    // The headless front end draws nothing, so a developer's shot is a warning here; what
    // matters is that a player's key press tries nothing at all.
    const bool tried = Log::Contains("Took screenshot to:") || Log::Contains("screenshot not taken");
    EXPECT_EQ(tried, developer);
    EXPECT_TRUE(host.openedLinks.empty());
  }
}

TEST_F(ScreensTest, TheTitleOpensThenPulsesAndATapLeadsToTheMainMenu) {
  Launch(Stages(3));
  EXPECT_EQ(Active(), ScreenId::Title);
  EXPECT_FALSE(Title()->EndAnimationTrigger());
  EXPECT_FALSE(Title()->Pulsing());
  Step(2.5f);  // the opening has ended on its own
  EXPECT_TRUE(Title()->EndAnimationTrigger());
  EXPECT_TRUE(Title()->Pulsing());
  SoundMgr::ClearPlayed();
  TapOn("TitleScreen/TapArea");
  EXPECT_EQ(CountPlayed("button1"), 1);
  Step(0.6f);
  EXPECT_EQ(Active(), ScreenId::Main);
  EXPECT_FALSE(Title()->Pulsing());  // stopped when the title was hidden
}

TEST_F(ScreensTest, ATapDuringTheOpeningSkipsItAndThePulseStopsWithTheTitle) {
  Launch(Stages(3));
  Step(0.3f);
  TapOn("TitleScreen/TapArea");
  EXPECT_TRUE(Title()->EndAnimationTrigger());
  EXPECT_TRUE(Title()->Pulsing());
  Step(0.2f);  // before the fade's midpoint the title is still there
  EXPECT_EQ(Active(), ScreenId::Title);
  EXPECT_TRUE(Title()->Pulsing());
  Step(0.1f);
  EXPECT_EQ(Active(), ScreenId::Main);
  EXPECT_FALSE(Title()->Pulsing());
  Step(3);
  EXPECT_FALSE(Title()->Pulsing());  // the opening, cut short, does not start it again
}

TEST_F(ScreensTest, TheMainMenuShowsTheLevelAndTheTrophyOfTheProgress) {
  struct Case {
    int stages, lastUnlock;
    const char* level;
    const char* trophy;
  } cases[] = {
      {40, 0, "1 단계", "Trophy/trophy00"},
      {40, 15, "16 단계", "Trophy/trophy01"},
      {40, 39, "40 단계", "Trophy/trophy02"},
      {160, 159, "160 단계", "Trophy/trophy10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    Launch(Stages(c.stages));
    stageController->SetLastUnlockStage(c.lastUnlock);
    Show(ScreenId::Main);
    EXPECT_EQ(TextAt("MainScreen/Level/Text")->Value(), c.level);
    EXPECT_EQ(At("MainScreen/Trophy").GetComponent<RawImage>()->Picture(), c.trophy);
  }
}

TEST_F(ScreensTest, TheMainMenuButtonsLeadWhereTheySay) {
  struct Case {
    const char* button;
    ScreenId screen;
    PopupId popup;
  } cases[] = {
      {"MainScreen/Play/Face", ScreenId::List, PopupId::Empty},
      {"MainScreen/TrophyRoom/Face", ScreenId::Trophy, PopupId::Empty},
      {"MainScreen/Guide/Face", ScreenId::Main, PopupId::Guide},
      {"MainScreen/Settings", ScreenId::Main, PopupId::Setting},
      {"MainScreen/Coins", ScreenId::Main, PopupId::CoinReward},
      {"MainScreen/Back", ScreenId::Main, PopupId::Quit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TearDown();
    SetUp();
    Launch(Stages(3));
    Show(ScreenId::Main);
    TapAndWait(c.button);
    EXPECT_EQ(Active(), c.screen);
    EXPECT_EQ(Popups()->GetOpenPopupCount(), c.popup == PopupId::Empty ? 0 : 1);
    if (c.popup != PopupId::Empty) {
      EXPECT_TRUE(Popups()->IsShowing(c.popup));
    }
  }
}

TEST_F(ScreensTest, TheBackKeyOnEachScreen) {
  struct Case {
    ScreenId on;
    ScreenId after;
    PopupId opens;
  } cases[] = {
      {ScreenId::Main, ScreenId::Main, PopupId::Quit},
      {ScreenId::Trophy, ScreenId::Main, PopupId::Empty},
      {ScreenId::List, ScreenId::Main, PopupId::Empty},
      {ScreenId::Play, ScreenId::Play, PopupId::PlayBack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ScreenIdName(c.on));
    TearDown();
    SetUp();
    Launch(Stages(3));
    if (c.on == ScreenId::Play) StartStage(1, GameMode::Check);
    else Show(c.on);
    PressBack();
    Step(0.7f);
    EXPECT_EQ(Active(), c.after);
    if (c.opens != PopupId::Empty) EXPECT_TRUE(Popups()->IsShowing(c.opens));
    else EXPECT_EQ(Popups()->GetOpenPopupCount(), 0);
  }
}

TEST_F(ScreensTest, TheTrophyRoomHasATrophyForEverySixteenStagesOfTheCatalogue) {
  struct Case {
    int stages, trophies;
    const char* pages;
  } cases[] = {{16, 1, "1 / 1"}, {160, 10, "1 / 3"}, {200, 13, "1 / 4"}, {480, 30, "1 / 8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stages);
    TearDown();
    SetUp();
    Launch(Stages(c.stages));
    Show(ScreenId::Trophy);
    EXPECT_EQ(TextAt("TrophyScreen/Pager/PageText")->Value(), c.pages);
    int cards = 0;
    for (const auto& page : At("TrophyScreen/Pages/Content").Children())
      for (const auto& card : page->Children()) cards += card->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(cards, c.trophies);
    std::string last = "TrophyScreen/Pages/Content/Page" + std::to_string((c.trophies - 1) / 4) + "/Card" +
                       std::to_string(c.trophies - 1);
    RawImage* picture = At(last + "/Trophy").GetComponent<RawImage>();
    EXPECT_EQ(picture->Picture(), TrophyScreen::ShownPictureName(c.trophies, false));
    EXPECT_TRUE(Pictures::Exists(picture->Picture()));
    for (int n = 1; n <= c.trophies; ++n)  // every trophy has its picture and its silhouette
      for (bool earned : {true, false}) EXPECT_TRUE(Pictures::Exists(TrophyScreen::ShownPictureName(n, earned))) << n;
  }
}

TEST_F(ScreensTest, TheLastTrophyIsEarnedByClearingTheLastStage) {
  // No stage follows the last one to open, so its clear is what earns the last trophy.
  Launch(Stages(32));
  auto tint = [&](int i) {
    return At("TrophyScreen/Pages/Content/Page0/Card" + std::to_string(i) + "/Trophy").GetComponent<RawImage>();
  };
  stageController->SetLastUnlockStage(31);
  Show(ScreenId::Trophy);
  EXPECT_EQ(tint(0)->Picture(), "Trophy/trophy01");
  EXPECT_EQ(tint(1)->Picture(), "Trophy/trophy02_locked");
  stageController->SetProgressData(31, ProgressData(true, false, 3));
  Show(ScreenId::Main);
  Show(ScreenId::Trophy);
  EXPECT_EQ(tint(1)->Picture(), "Trophy/trophy02");
}

TEST_F(ScreensTest, TheTrophyRoomShowsTheEarnedTrophiesInColourTheOthersAsSilhouettesAndTurnsItsPages) {
  Launch(Stages(160));
  stageController->SetLastUnlockStage(16);
  Show(ScreenId::Trophy);
  auto tint = [&](int i) {
    return At("TrophyScreen/Pages/Content/Page0/Card" + std::to_string(i) + "/Trophy").GetComponent<RawImage>();
  };
  EXPECT_EQ(tint(0)->Picture(), "Trophy/trophy01");
  EXPECT_EQ(tint(1)->Picture(), "Trophy/trophy02_locked");
  EXPECT_EQ(tint(1)->GetColor(), Color::White());  // one colour of its own, never a tint over the colours
  EXPECT_EQ(TextAt("TrophyScreen/Pager/PageText")->Value(), "1 / 3");
  EXPECT_FALSE(Usable("TrophyScreen/Pager/Left"));
  EXPECT_TRUE(Usable("TrophyScreen/Pager/Right"));

  // The arrows, then a swipe, to the last page.
  TapOn("TrophyScreen/Pager/Right");
  Step(0.5f);
  EXPECT_EQ(TextAt("TrophyScreen/Pager/PageText")->Value(), "2 / 3");
  EXPECT_TRUE(Usable("TrophyScreen/Pager/Left"));
  Vec2 middle = Middle(At("TrophyScreen/Pages"));
  Press(middle);
  Slide(middle + Vec2{-200, 0}, 6);
  Release();
  Step(0.5f);
  EXPECT_EQ(TextAt("TrophyScreen/Pager/PageText")->Value(), "3 / 3");
  EXPECT_FALSE(Usable("TrophyScreen/Pager/Right"));
  // A short drag springs back to the same page.
  Press(middle);
  Slide(middle + Vec2{40, 0}, 4);
  Release();
  Step(0.5f);
  EXPECT_EQ(TextAt("TrophyScreen/Pager/PageText")->Value(), "3 / 3");

  // Fifteen stages later than the first trophy's, none more is earned; at stage 32, the second.
  stageController->SetLastUnlockStage(31);
  Show(ScreenId::Main);
  Show(ScreenId::Trophy);
  EXPECT_EQ(tint(1)->Picture(), "Trophy/trophy02_locked");
  EXPECT_EQ(TextAt("TrophyScreen/Pager/PageText")->Value(), "3 / 3");  // the room reopens on its page
  stageController->SetLastUnlockStage(32);
  Show(ScreenId::Main);
  Show(ScreenId::Trophy);
  EXPECT_EQ(tint(1)->Picture(), "Trophy/trophy02");
}

TEST_F(ScreensTest, TheWidthOrHeightRuleReachesTheCanvasThatScalesScreensAndPopups) {
  struct Case {
    Vec2 screen;
    float match;
  } cases[] = {{{1080, 1920}, 0}, {{1440, 1920}, 1}, {{390, 844}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
    TearDown();
    SetUp();
    scene().SetScreenSize(c.screen);
    Launch(Stages(3));
    UiScaler* scaler = scene().FindObject("Canvas")->GetComponent<UiScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_FLOAT_EQ(scaler->Match(), c.match);
    // The canvas of the screens and popups really has that scale: the reference height fits
    // a wide screen, the reference width a tall one.
    float scale = scene().FindObject("Canvas")->Rect().localScale.x;
    EXPECT_FLOAT_EQ(scale, c.match == 1 ? c.screen.y / 1280 : c.screen.x / 720);
  }
}

}  // namespace
}  // namespace wb
