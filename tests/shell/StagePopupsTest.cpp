// The stage popups on the real scene: the stage start popup's two pages, its mode switch
// and word-list button, the pause popup's stage number, the clear popup's celebration
// timeline, coin line and interstitial request, and the word list's rows.
#include <gtest/gtest.h>

#include "ads/AdsMgr.h"
#include "platform/Prefs.h"
#include "shell/ShellFixture.h"
#include "shell/popups/ClearPopup.h"
#include "shell/popups/DictionaryPopup.h"
#include "shell/popups/StageSelectPopup.h"

namespace wb {
namespace {

class StagePopupsTest : public test::ShellTest {
 protected:
  /// The stage start popup for `stage`, opened from the list as a player opens it.
  void OpenStageSelect(int stage) {
    Show(ScreenId::List);
    Step(0.1f);
    Pager()->ShowPage(stage / 16);
    Tap(Pager()->ButtonOf(stage)->Object());
    Step(0.4f);
    ASSERT_TRUE(Popups()->IsShowing(PopupId::StageSelect));
  }
  static std::shared_ptr<SaveData> Unfinished(GameMode mode) {
    auto snapshot = CalmBoard(mode);
    snapshot->elapsedTime = 42;
    return snapshot;
  }
};

TEST_F(StagePopupsTest, TheStageStartPopupOffersANewStartOrGoingOn) {
  struct Case {
    const char* what;
    std::optional<GameMode> snapshot;
    bool continuePage;
    const char* modeText;  // on the continue page
  } cases[] = {
      {"no unfinished play", std::nullopt, false, nullptr},
      {"left in the easy mode", GameMode::Check, true, "현재 쉬운 모드가 <color=red>선택</color>되어 있어요."},
      {"left without it", GameMode::NonCheck, true, "현재 쉬운 모드가 <color=red>해제</color>되어 있어요."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Launch(Stages(10));
    stageController->SetLastUnlockStage(6);
    if (c.snapshot) Saves()->SetSaveData(4, Unfinished(*c.snapshot));
    SoundMgr::ClearPlayed();
    OpenStageSelect(4);
    EXPECT_EQ(TextAt("StageSelectPopup/Panel/Title")->Value(), "5 단계");
    EXPECT_EQ(Shown("StageSelectPopup/Panel/NewGame"), !c.continuePage);
    EXPECT_EQ(Shown("StageSelectPopup/Panel/Continue"), c.continuePage);
    if (c.modeText) {
      EXPECT_EQ(TextAt("StageSelectPopup/Panel/Continue/ModeText")->Value(), c.modeText);
    }
    EXPECT_EQ(CountPlayed("popupOpen"), 1);
  }
}

TEST_F(StagePopupsTest, TheWordListButtonIsOfferedOnlyForStagesAlreadyPassed) {
  struct Case {
    int stage;
    bool offered;
  } cases[] = {{6, false}, {5, true}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    TearDown();
    SetUp();
    Launch(Stages(10));
    stageController->SetLastUnlockStage(6);
    OpenStageSelect(c.stage);
    EXPECT_EQ(Shown("StageSelectPopup/Panel/Dictionary"), c.offered);
  }
}

TEST_F(StagePopupsTest, StartingAnewDropsTheUnfinishedPlayEvenWhenThePopupIsThenClosed) {
  Launch(Stages(10));
  stageController->SetLastUnlockStage(6);
  Saves()->SetSaveData(4, Unfinished(GameMode::NonCheck));
  OpenStageSelect(4);
  TapOn("StageSelectPopup/Panel/Continue/NewPlay");
  std::shared_ptr<SaveData> snapshot;
  EXPECT_FALSE(Saves()->GetSaveData(4, snapshot));
  EXPECT_EQ(SavedSnapshot(4), nullptr);
  EXPECT_TRUE(Shown("StageSelectPopup/Panel/NewGame"));
  EXPECT_FALSE(Shown("StageSelectPopup/Panel/Continue"));
  Answer("StageSelectPopup", "Close");
  EXPECT_EQ(Active(), ScreenId::List);
  EXPECT_FALSE(Saves()->GetSaveData(4, snapshot));
}

TEST_F(StagePopupsTest, TheEasyModeSwitchStoresTheModeAndTheStageStartsInIt) {
  Launch(Stages(10));
  stageController->SetLastUnlockStage(6);
  GameController::SetChosenMode(GameMode::Check);
  OpenStageSelect(3);
  EXPECT_TRUE(Shown("StageSelectPopup/Panel/NewGame/Mode/Toggle/On"));
  EXPECT_FALSE(Shown("StageSelectPopup/Panel/NewGame/Mode/Toggle/Off"));
  TapOn("StageSelectPopup/Panel/NewGame/Mode/Toggle/On");
  EXPECT_EQ(GameController::ChosenMode(), GameMode::NonCheck);
  EXPECT_EQ(Prefs::GetInt(GameController::CHECK_MODE_KEY, -1), 0);
  EXPECT_TRUE(Shown("StageSelectPopup/Panel/NewGame/Mode/Toggle/Off"));
  TapOn("StageSelectPopup/Panel/NewGame/Mode/Toggle/Off");
  EXPECT_EQ(GameController::ChosenMode(), GameMode::Check);
  TapOn("StageSelectPopup/Panel/NewGame/Mode/Toggle/On");
  Answer("StageSelectPopup", "NewGame/Start");
  Step(0.5f);
  EXPECT_EQ(Active(), ScreenId::Play);
  EXPECT_EQ(stageController->ActiveStage(), 3);
  EXPECT_EQ(GameController::ChosenMode(), GameMode::NonCheck);
  EXPECT_TRUE(game->StageReady());
}

TEST_F(StagePopupsTest, GoingOnPlaysTheUnfinishedStageInItsOwnMode) {
  Launch(Stages(10));
  stageController->SetLastUnlockStage(6);
  GameController::SetChosenMode(GameMode::Check);
  Saves()->SetSaveData(4, Unfinished(GameMode::NonCheck));
  OpenStageSelect(4);
  Answer("StageSelectPopup", "Continue/ContinueGame");
  Step(0.5f);
  EXPECT_EQ(Active(), ScreenId::Play);
  EXPECT_EQ(GameController::ChosenMode(), GameMode::NonCheck);
  EXPECT_NEAR(TimeBar()->ElapsedTime, 42, 2);
}

TEST_F(StagePopupsTest, ThePausePopupNamesTheStage) {
  Launch(Stages(14));
  StartStage(11, GameMode::Check);
  PressBack();
  EXPECT_EQ(TextAt("PlayBackPopup/Panel/Title")->Value(), "12 단계");
}

TEST_F(StagePopupsTest, TheClearCelebrationGrowsTheEarnedStarsThenTheButtons) {
  struct Case {
    int stars;
    float buttonsGrow, buttonsSettle;  // seconds after the popup opens
  } cases[] = {{0, 0.85f, 1.15f}, {1, 1.15f, 1.45f}, {2, 1.45f, 1.75f}, {3, 1.75f, 2.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stars << " stars");
    TearDown();
    SetUp();
    Launch(Stages(3));
    StartStage(0, GameMode::Check);  // no interstitial after the first stage
    SoundMgr::ClearPlayed();
    ObjectArray in{c.stars, c.stars * 5};
    Popups()->Show(PopupId::Clear, nullptr, nullptr, &in);
    auto scale = [&](const std::string& path) { return At("ClearPopup/Panel/" + path).Rect().localScale.x; };
    const float dt = 1.f / 30;
    Step(c.buttonsGrow - dt);
    EXPECT_EQ(scale("Next"), 0.f) << "just before the buttons grow";
    EXPECT_FALSE(Usable("ClearPopup/Panel/Next"));
    Step(2 * dt);
    EXPECT_GT(scale("Next"), 0.f);
    EXPECT_TRUE(Usable("ClearPopup/Panel/Next"));
    Step(c.buttonsSettle - c.buttonsGrow);
    EXPECT_FLOAT_EQ(scale("Next"), 1.f);
    EXPECT_FLOAT_EQ(scale("List"), 1.f);
    EXPECT_FLOAT_EQ(scale("Dictionary"), 1.f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(scale("Star" + std::to_string(i)), i < c.stars ? 1.f : 0.f) << "star " << i;
      EXPECT_EQ(Shown("ClearPopup/Panel/Message" + std::to_string(i)), c.stars == i + 1) << "message " << i;
    }
    EXPECT_EQ(CountPlayed("clear"), 1);
    EXPECT_EQ(CountPlayed("clearStar"), c.stars);
    EXPECT_EQ(CountPlayed("popupOpen"), 0);  // the clear has its own sound
  }
}

TEST_F(StagePopupsTest, TheClearThatEarnsATrophySoundsItsFanfareAfterTheStars) {
  struct Case {
    const char* what;
    int stage;
    bool replay;
    int fanfares;
  } cases[] = {
      {"the last stage of the first page", 15, false, 1},
      {"the last stage of the second page", 31, false, 1},
      {"the same stage again", 15, true, 0},
      {"a stage inside a page", 14, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Launch(Stages(33));
    if (c.replay) stageController->SetProgressData(c.stage, ProgressData(true, true, 3));
    StartStage(c.stage, GameMode::Check);
    SoundMgr::ClearPlayed();
    ObjectArray in{3, 15, c.replay ? 1 : 0};  // stars, coins, cleared before
    Popups()->Show(PopupId::Clear, nullptr, nullptr, &in);
    Step(4.f);
    EXPECT_EQ(CountPlayed("clearTrophy"), c.fanfares);
    if (c.fanfares) {
      const auto& played = SoundMgr::Played();
      auto star = std::find(played.rbegin(), played.rend(), "clearStar");
      auto fanfare = std::find(played.begin(), played.end(), "clearTrophy");
      EXPECT_LT(std::distance(played.begin(), star.base()), std::distance(played.begin(), fanfare) + 1)
          << "the fanfare comes after the last star";
    }
  }
}

TEST_F(StagePopupsTest, TheCoinLineSaysWhatTheClearPaid) {
  struct Case {
    const char* what;
    GameMode mode;
    float elapsed;
    bool replay;
    std::string line;
    bool icon;
  } cases[] = {
      {"three stars", GameMode::Check, 0, false, "15", true},
      {"no star without the easy mode", GameMode::NonCheck, 450, false, "5", true},
      {"no star in the easy mode", GameMode::Check, 450, false, ClearPopup::NO_STAR_NO_COINS, false},
      {"a replay", GameMode::Check, 0, true, ClearPopup::REPLAY_NO_COINS, false},
  };
  float amountSize = 0, reasonSize = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Launch(Stages(3));
    if (c.replay) stageController->SetProgressData(1, ProgressData(true, true, 3));
    auto snapshot = CalmBoard(c.mode);
    snapshot->elapsedTime = c.elapsed;
    StartStage(1, c.mode, snapshot);
    PlaceFromTray(0);
    for (int i = 0; i < 150 && !Popups()->IsShowing(PopupId::Clear); ++i) Frame();
    // A paid amount is counted up from nothing after the stars, a ting a step.
    EXPECT_EQ(TextAt("ClearPopup/Panel/Reward/Amount")->Value(), c.icon ? "0" : c.line);
    SoundMgr::ClearPlayed();
    Step(3.f);
    EXPECT_EQ(TextAt("ClearPopup/Panel/Reward/Amount")->Value(), c.line);
    EXPECT_EQ(CountPlayed("coinCount"), c.icon ? std::min(std::stoi(c.line), ClearPopup::MAX_COUNT_STEPS) : 0);
    EXPECT_EQ(Shown("ClearPopup/Panel/Reward/Coin"), c.icon);
    // A sentence is set smaller than an amount, which the popup counts up large.
    const float size = TextAt("ClearPopup/Panel/Reward/Amount")->FontSize();
    if (c.icon) amountSize = size;
    else reasonSize = size;
  }
  EXPECT_LT(reasonSize, amountSize);
}

TEST_F(StagePopupsTest, ThePlayHeaderCountsTheClearsCoinsUpWithThePopup) {
  struct Case {
    const char* what;
    float leaveAfter;  // seconds after the popup opens the list button is tapped; 0: not at all
  } cases[] = {{"the count seen to its end", 0}, {"the list chosen before the count ends", 1.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Launch(Stages(3));
    Game()->SetCoin(100);
    StartStage(1, GameMode::Check, CalmBoard(GameMode::Check));
    auto header = [&] { return TextAt("PlayScreen/Coins/Amount")->Value(); };
    EXPECT_EQ(header(), "100");
    PlaceFromTray(0);
    for (int i = 0; i < 150 && !Popups()->IsShowing(PopupId::Clear); ++i) Frame();
    ASSERT_EQ(Coins(), 115);  // three stars, paid at the clear
    EXPECT_EQ(header(), "100") << "the header waits for the popup's count";
    if (c.leaveAfter > 0) {
      Step(c.leaveAfter);
      ASSERT_NE(TextAt("ClearPopup/Panel/Reward/Amount")->Value(), "15") << "still counting";
      Tap(PopupButton("ClearPopup", "List"));
      Step(0.2f);
      CloseInterstitial();
      Step(0.45f);
      EXPECT_EQ(header(), "115");
      continue;
    }
    std::vector<int> seen;
    for (int i = 0; i < 100; ++i) {
      Frame();
      int shown = std::stoi(header());
      if (seen.empty() || seen.back() != shown) seen.push_back(shown);
    }
    EXPECT_EQ(seen.back(), 115);
    EXPECT_GT(seen.size(), 3u) << "counted up in steps, not in one jump";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(TextAt("ClearPopup/Panel/Reward/Amount")->Value(), "15");
  }
}

TEST_F(StagePopupsTest, TheWayOutOfTheClearPopupBringsAnInterstitialAfterEveryStageButTheFirst) {
  struct Case {
    int stage;
    const char* button;
    bool interstitial;
    ScreenId after;
  } cases[] = {
      {0, "Next", false, ScreenId::Play}, {1, "Next", true, ScreenId::Play}, {1, "List", true, ScreenId::List}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", " << c.button);
    TearDown();
    SetUp();
    Launch(Stages(3));
    StartStage(c.stage, GameMode::Check);
    PlaceFromTray(0);
    WaitOutCelebration();
    Step(3.f);
    EXPECT_FALSE(MonoSingleton<AdsMgr>::Instance()->FullScreenShowing()) << "never over the celebration";
    Tap(PopupButton("ClearPopup", c.button));
    Step(0.2f);
    EXPECT_EQ(MonoSingleton<AdsMgr>::Instance()->FullScreenShowing(), c.interstitial);
    // The card lies over the popup; the way out goes on once it is closed, not under it.
    auto* clear = scene().FindAnyComponent<ClearPopup>();
    EXPECT_EQ(clear->IsClosing(), !c.interstitial);
    CloseInterstitial();
    Step(1.0f);
    EXPECT_EQ(Active(), c.after);
    EXPECT_FALSE(Popups()->IsShowing(PopupId::Clear));
  }
}

TEST_F(StagePopupsTest, TheBackKeyLeavesTheClearPopupAlone) {
  Launch(Stages(3));
  StartStage(1, GameMode::Check);
  PlaceFromTray(0);
  for (int i = 0; i < 150 && !Popups()->IsShowing(PopupId::Clear); ++i) Frame();
  PressBack();
  Step(0.5f);
  EXPECT_TRUE(Popups()->IsShowing(PopupId::Clear));
  EXPECT_FALSE(Popups()->IsShowing(PopupId::PlayBack));
  EXPECT_EQ(game->State(), GameState::Win);
}

TEST_F(StagePopupsTest, TheWordListHasARowForEveryWordOfTheActiveStage) {
  test::StageDocs stage = test::SmallStage();
  Launch({test::OneBlockStage(), stage});
  stageController->SetLastUnlockStage(1);
  stageController->SetActiveStage(1);
  Popups()->Show(PopupId::Dictionary);
  Step(0.5f);
  auto* words = scene().FindAnyComponent<DictionaryPopup>();
  ASSERT_EQ(words->Items().size(), 3u);
  const char* answers[] = {"가나다라", "바나사아", "자차카타"};
  for (int i = 0; i < 3; ++i) {
    SceneObject* row = words->Items()[i].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Find("Name")->GetComponent<Text>()->Value(), answers[i]);
    EXPECT_EQ(row->Find("Info")->GetComponent<Text>()->Value(), std::string(answers[i]) + "의 뜻");
    // The row is as tall as its clue needs below the word.
    Text* info = row->Find("Info")->GetComponent<Text>();
    EXPECT_FLOAT_EQ(row->Rect().Height(), info->PreferredHeight() - info->Rect().anchoredPosition.y);
  }
  // Shown again for another stage, it lists that stage's words only.
  Answer("DictionaryPopup", "Close");
  stageController->SetActiveStage(0);
  Popups()->Show(PopupId::Dictionary);
  Step(0.5f);
  ASSERT_EQ(words->Items().size(), 1u);
  EXPECT_EQ(words->Items()[0]->Find("Name")->GetComponent<Text>()->Value(), "가나다라");
}

TEST_F(StagePopupsTest, ALongClueMakesATallerRow) {
  std::vector<test::StageWord> words{{1, 1, true, {"가", "나", "다", "라"}}};
  test::StageDocs stage = test::MakeStage(words, {{{3, 1}, {4, 1}}});
  const std::string clue =
      "아주 긴 뜻풀이가 여러 줄에 걸쳐서 이어지는 낱말의 설명입니다. 한 줄로는 다 들어가지 않아요.";
  auto at = stage.map.find("가나다라의 뜻");
  stage.map.replace(at, std::string("가나다라의 뜻").size(), clue);
  Launch({test::OneBlockStage(), stage});
  stageController->SetActiveStage(0);
  Popups()->Show(PopupId::Dictionary);
  Step(0.5f);
  auto* list = scene().FindAnyComponent<DictionaryPopup>();
  const float shortRow = list->Items()[0]->Rect().Height();
  Answer("DictionaryPopup", "Close");
  stageController->SetActiveStage(1);
  Popups()->Show(PopupId::Dictionary);
  Step(0.5f);
  EXPECT_GT(list->Items()[0]->Rect().Height(), shortRow + 20);
}

}  // namespace
}  // namespace wb
