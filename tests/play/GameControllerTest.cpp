// The stage play's controller on the real play screen: the start from a snapshot or afresh,
// the clear with its coins, progress and unlock, the popups that follow, and the saves.
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "play/StagePlayFixture.h"

namespace wb {
namespace {

class GameControllerTest : public test::StagePlayFixture {
 protected:
  /// A snapshot `elapsed` seconds into the stage, nothing placed, no cell hidden.
  static std::shared_ptr<SaveData> At(GameMode mode, float elapsed) {
    auto snapshot = CalmBoard(mode);
    snapshot->elapsedTime = elapsed;
    return snapshot;
  }
  std::vector<test::StageDocs> Stages(int count) const {
    return std::vector<test::StageDocs>(count, test::OneBlockStage());
  }
  std::vector<int> coinsHeard;
  void HearCoins() {
    coinsHeard.clear();
    Game()->OnCoinChanged().Add([this](int coin) { coinsHeard.push_back(coin); });
  }
};

TEST_F(GameControllerTest, AFirstClearPaysForItsStarsAndAReplayPaysNothing) {
  struct Case {
    GameMode mode;
    float elapsed;  // when the play starts; the clear takes a few seconds more
    bool replay;
    int stars, coins;
  } cases[] = {
      {GameMode::Check, 0, false, 3, 15},      {GameMode::Check, 200, false, 2, 10},
      {GameMode::Check, 350, false, 1, 5},     {GameMode::Check, 450, false, 0, 0},
      {GameMode::NonCheck, 0, false, 3, 20},   {GameMode::NonCheck, 200, false, 2, 15},
      {GameMode::NonCheck, 350, false, 1, 10}, {GameMode::NonCheck, 450, false, 0, 5},
      {GameMode::Check, 0, true, 3, 0},        {GameMode::NonCheck, 0, true, 3, 0},
      {GameMode::NonCheck, 450, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.mode == GameMode::Check ? "check" : "non-check") << ", from " << c.elapsed
                                    << " s" << (c.replay ? ", replay" : ""));
    TearDown();
    SetUp();
    Launch(Stages(3));
    Game()->SetCoin(100);
    if (c.replay) stageController->SetProgressData(1, ProgressData(true, true, 2));
    StartStage(1, c.mode, At(c.mode, c.elapsed));
    HearCoins();
    PlaceFromTray(0);
    ASSERT_EQ(game->State(), GameState::Win);
    EXPECT_EQ(Coins(), 100 + c.coins);
    EXPECT_EQ(coinsHeard, std::vector<int>{100 + c.coins});  // told even when nothing is paid
    // The replay follows a check-mode clear of two stars: it keeps those if it earns fewer.
    EXPECT_EQ(stageController->GetProgressData(1),
              ProgressData(true, c.mode == GameMode::Check, c.replay ? std::max(c.stars, 2) : c.stars));
    std::shared_ptr<SaveData> snapshot;
    EXPECT_FALSE(Saves()->GetSaveData(1, snapshot));
    EXPECT_EQ(SavedSnapshot(1), nullptr);
  }
}

TEST_F(GameControllerTest, ABadgeShowsTheEasyModeWhileItIsOn) {
  struct Case {
    int stage;
    GameMode mode;
    bool shown;
  } cases[] = {{1, GameMode::Check, true}, {1, GameMode::NonCheck, false}, {0, GameMode::Check, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << (c.mode == GameMode::Check ? ", check" : ", non-check"));
    TearDown();
    SetUp();
    Launch(Stages(3));
    StartStage(c.stage, c.mode);
    EXPECT_EQ(On("EasyMode").ActiveSelf(), c.shown);
  }
}

TEST_F(GameControllerTest, AClearNeverTakesTheBalancePastTheLargest) {
  constexpr int LARGEST = std::numeric_limits<int>::max();
  for (int balance : {LARGEST - 5, LARGEST}) {
    SCOPED_TRACE(balance);
    TearDown();
    SetUp();
    Launch(Stages(3));
    Game()->SetCoin(balance);
    StartStage(1, GameMode::Check, At(GameMode::Check, 0));
    PlaceFromTray(0);
    ASSERT_EQ(game->State(), GameState::Win);
    EXPECT_EQ(Coins(), LARGEST);
  }
}

TEST_F(GameControllerTest, AReplayKeepsTheBestRecordWhicheverModeComesFirst) {
  // 310 s into the stage a clear earns one star; from the start, three.
  struct Play {
    GameMode mode;
    float elapsed;
  };
  const Play checkThree{GameMode::Check, 0}, checkOne{GameMode::Check, 310};
  const Play freeThree{GameMode::NonCheck, 0}, freeOne{GameMode::NonCheck, 310};
  struct Case {
    const char* name;
    Play first, replay;
    ProgressData kept;
  } cases[] = {
      {"without the check mode, then a weaker check-mode replay", freeThree, checkOne, {true, false, 3}},
      {"in the check mode, then a stronger replay without it", checkOne, freeThree, {true, false, 3}},
      {"in the check mode, then a weaker replay without it", checkThree, freeOne, {true, false, 3}},
      {"without the check mode, then a stronger check-mode replay", freeOne, checkThree, {true, false, 3}},
      {"in the check mode twice, the second weaker", checkThree, checkOne, {true, true, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Launch(Stages(4));
    StartStage(2, c.first.mode, At(c.first.mode, c.first.elapsed));
    PlaceFromTray(0);
    ASSERT_EQ(game->State(), GameState::Win);
    const int paid = Coins();
    EXPECT_GE(stageController->LastUnlockStage(), 3);

    Relaunch(Stages(4));
    StartStage(2, c.replay.mode, At(c.replay.mode, c.replay.elapsed));
    EXPECT_TRUE(game->IsReplay());
    HearCoins();
    PlaceFromTray(0);
    ASSERT_EQ(game->State(), GameState::Win);
    EXPECT_EQ(coinsHeard, std::vector<int>{paid});  // a replay pays nothing
    EXPECT_EQ(stageController->GetProgressData(2), c.kept);
    Relaunch(Stages(4));
    EXPECT_EQ(stageController->GetProgressData(2), c.kept);  // read back from stage.dat
  }
}

TEST_F(GameControllerTest, AClearUnlocksTheNextStageButNeverPastTheLast) {
  struct Case {
    int unlockedBefore, cleared, unlockedAfter;
  } cases[] = {{1, 1, 2}, {0, 2, 3}, {3, 1, 3}, {2, 3, 3}, {3, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unlocked " << c.unlockedBefore << ", cleared " << c.cleared);
    TearDown();
    SetUp();
    Launch(Stages(4));
    stageController->SetLastUnlockStage(c.unlockedBefore);
    StartStage(c.cleared, GameMode::Check);
    PlaceFromTray(0);
    ASSERT_EQ(game->State(), GameState::Win);
    EXPECT_EQ(stageController->LastUnlockStage(), c.unlockedAfter);
  }
}

TEST_F(GameControllerTest, TheClearPopupFollowsTheBoardsAnimationAndLeadsOnward) {
  struct Case {
    int stage;
    const char* button;
    ScreenId screen;
    int activeAfter;
  } cases[] = {
      {1, "Next", ScreenId::Play, 2},
      {2, "Next", ScreenId::List, 2},  // the last stage has no next one
      {1, "List", ScreenId::List, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", " << c.button);
    TearDown();
    SetUp();
    Launch(Stages(3));
    StartStage(c.stage, GameMode::Check, At(GameMode::Check, 200));
    PlaceFromTray(0);
    ASSERT_EQ(game->State(), GameState::Win);
    // The free cells fade row by row first; the popup comes only after that and a short wait.
    EXPECT_FALSE(Popups()->IsShowing(PopupId::Clear));
    for (int i = 0; i < 150 && !Popups()->IsShowing(PopupId::Clear); ++i) Frame();
    ASSERT_TRUE(Popups()->IsShowing(PopupId::Clear));
    EXPECT_TRUE(board->GetUnUsedBoards().empty());
    SceneObject* popup = scene().FindObject("ClearPopup");
    WaitOutCelebration();
    EXPECT_EQ(popup->Find("Panel/Reward/Amount")->GetComponent<Text>()->Value(), "10");
    // Two stars earned: the third stays unshown.
    EXPECT_EQ(popup->Find("Panel/Star1")->Rect().localScale, (Vec2{1, 1}));
    EXPECT_EQ(popup->Find("Panel/Star2")->Rect().localScale, (Vec2{0, 0}));

    Answer("ClearPopup", c.button);
    EXPECT_EQ(Screens()->ActiveScreen()->ID(), c.screen);
    EXPECT_EQ(stageController->ActiveStage(), c.activeAfter);
    if (c.screen == ScreenId::Play) {
      EXPECT_TRUE(game->StageReady());
      EXPECT_EQ(game->State(), GameState::Play);
      EXPECT_EQ(TrayOrder(), std::vector<int>{0});
      EXPECT_LT(TimeBar()->ElapsedTime, 2.f);
    }
  }
}

TEST_F(GameControllerTest, TheStoredModeIsReadAtStartUpWithoutBeingWritten) {
  struct Case {
    const char* what;
    int stored;  // -1: no key
    GameMode mode;
  } cases[] = {{"1", 1, GameMode::Check},
               {"0", 0, GameMode::NonCheck},
               {"7", 7, GameMode::NonCheck},
               {"no key", -1, GameMode::Check}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // The mode of an earlier game must not carry over.
    GameController::SetChosenMode(c.mode == GameMode::Check ? GameMode::NonCheck : GameMode::Check);
    if (c.stored < 0) Prefs::DeleteKey(GameController::CHECK_MODE_KEY);
    else Prefs::SetInt(GameController::CHECK_MODE_KEY, c.stored);
    Launch(Stages(2));
    EXPECT_EQ(GameController::ChosenMode(), c.mode);
    EXPECT_EQ(Prefs::HasKey(GameController::CHECK_MODE_KEY), c.stored >= 0);
    if (c.stored >= 0) {
      EXPECT_EQ(Prefs::GetInt(GameController::CHECK_MODE_KEY), c.stored);
    }
  }
}

TEST_F(GameControllerTest, AStageStartsInItsSnapshotsModeAndStoresIt) {
  struct Case {
    const char* what;
    GameMode chosen;
    std::optional<GameMode> snapshotMode;
    GameMode mode;
  } cases[] = {
      {"non-check snapshot, check chosen", GameMode::Check, GameMode::NonCheck, GameMode::NonCheck},
      {"check snapshot, non-check chosen", GameMode::NonCheck, GameMode::Check, GameMode::Check},
      {"no snapshot, non-check chosen", GameMode::NonCheck, std::nullopt, GameMode::NonCheck},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Launch(Stages(2));
    StartStage(1, c.chosen, c.snapshotMode ? At(*c.snapshotMode, 40) : nullptr);
    EXPECT_EQ(game->Mode(), c.mode);
    EXPECT_EQ(Prefs::GetInt(GameController::CHECK_MODE_KEY, -1), c.mode == GameMode::Check ? 1 : 0);
    EXPECT_EQ(pieces->Tray()->Movement(), MovementType::Elastic);
    EXPECT_FALSE(Tutorial()->Object().ActiveSelf());
    // A new play's snapshot is in the file from its first frame.
    std::shared_ptr<SaveData> saved = SavedSnapshot(1);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->gameMode, c.mode);
    EXPECT_NEAR(saved->elapsedTime, c.snapshotMode ? 40.f : 0.f, 0.01f);
  }
}

TEST_F(GameControllerTest, TheTutorialStageAlwaysStartsFreshInTheCheckMode) {
  Launch({test::SmallStage(), test::SmallStage()});
  auto snapshot = At(GameMode::NonCheck, 100);
  snapshot->puzzleFitDatas = {PuzzleFitData::BasicData(0, 2), PuzzleFitData::BasicData(1, 2),
                              PuzzleFitData::BasicData(2, 2)};
  (*snapshot->puzzleFitDatas)[0].boardIndices = {{3, 1}, {4, 1}};
  (*snapshot->puzzleFitDatas)[1].boardIndices = {{2, 2}, {2, 3}};
  (*snapshot->boardStates)[1 * 10 + 1] = LetterBoardCS::Hint;
  StartStage(0, GameMode::NonCheck, snapshot);

  EXPECT_EQ(game->Mode(), GameMode::Check);
  EXPECT_EQ(Prefs::GetInt(GameController::CHECK_MODE_KEY, -1), 1);
  EXPECT_EQ(TrayOrder(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(pieces->FitPuzzlePieces().empty());
  EXPECT_LT(TimeBar()->ElapsedTime, 1.f);
  EXPECT_EQ(CountCells(LetterBoardCS::Hint), 0);
  EXPECT_EQ(Cell(1, 1)->ChangedState, LetterBoardCS::None);
  EXPECT_TRUE(Tutorial()->Object().ActiveSelf());
  EXPECT_EQ(Tutorial()->CurPage(), 0);
  EXPECT_EQ(pieces->Tray()->Movement(), MovementType::Clamped);
  EXPECT_TRUE(Hints()->IsTutorial());
  std::shared_ptr<SaveData> stored;
  ASSERT_TRUE(Saves()->GetSaveData(0, stored));
  EXPECT_EQ(stored->gameMode, GameMode::Check);

  // Leaving for another stage hides the tutorial again.
  StartStage(1, GameMode::NonCheck);
  EXPECT_FALSE(Tutorial()->Object().ActiveSelf());
  EXPECT_EQ(game->Mode(), GameMode::NonCheck);
  EXPECT_EQ(pieces->Tray()->Movement(), MovementType::Elastic);
}

TEST_F(GameControllerTest, ThePlayIsSavedWhenTheAppLeavesAndWhenThePlayerGoesToTheList) {
  enum class Leave { Background, Quit, List };
  struct Case {
    const char* what;
    Leave how;
  } cases[] = {{"to the background", Leave::Background}, {"quitting", Leave::Quit}, {"to the list", Leave::List}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Launch({test::SmallStage(), test::SmallStage()});
    StartStage(1, GameMode::NonCheck, nullptr);  // a fresh start hides some cells
    PlaceFromTray(0, {5, 5});                    // block 2's place: kept in the non-check mode
    Step(3);
    const float elapsed = TimeBar()->ElapsedTime;
    const std::vector<LetterBoardCS> cells = board->GetBoardStates();
    ASSERT_GT(CountCells(LetterBoardCS::Hide), 0);
    switch (c.how) {
      case Leave::Background: engine->Pause(true); break;
      case Leave::Quit: engine->Quit(); break;
      case Leave::List:
        Tap(On("Back"));
        Answer("PlayBackPopup", "List");
        EXPECT_EQ(Screens()->ActiveScreen()->ID(), ScreenId::List);
        break;
    }
    std::shared_ptr<SaveData> saved = SavedSnapshot(1);
    ASSERT_NE(saved, nullptr);
    EXPECT_NEAR(saved->elapsedTime, elapsed, c.how == Leave::List ? 0.5f : 0.05f);
    EXPECT_EQ(saved->boardStates, std::optional(cells));
    ASSERT_TRUE(saved->puzzleFitDatas.has_value());
    EXPECT_EQ((*saved->puzzleFitDatas)[0].boardIndices, (std::vector<Index>{{5, 5}, {6, 5}}));
  }
}

TEST_F(GameControllerTest, ASaveAfterThePlayWritesOnlyThatStagesSnapshot) {
  // Stage 2's word lies where stage 1 has only free cells, which its clear makes vanish.
  const test::StageDocs lower = test::MakeStage({{4, 5, true, {"자", "차", "카", "타"}}}, {{{5, 5}, {6, 5}}});
  Launch({test::OneBlockStage(), test::OneBlockStage(), lower});
  StartStage(2, GameMode::Check);
  Tap(On("Back"));
  Answer("PlayBackPopup", "List");
  ASSERT_NE(SavedSnapshot(2), nullptr);
  const float stage2Time = SavedSnapshot(2)->elapsedTime;

  StartStage(1, GameMode::Check);
  PlaceFromTray(0);
  for (int i = 0; i < 150 && !Popups()->IsShowing(PopupId::Clear); ++i) Frame();
  WaitOutCelebration();
  Tap(PopupButton("ClearPopup", "Next"));
  CloseInterstitial();  // the way out waited for it, and goes on now
  Step(0.25f);          // the popup has closed; the fade to the next stage is under way
  ASSERT_EQ(stageController->ActiveStage(), 2);
  ASSERT_EQ(Screens()->ActiveScreen()->ID(), ScreenId::Play);
  engine->Pause(true);  // the game goes to the background during the fade
  engine->Pause(false);
  std::shared_ptr<SaveData> saved = SavedSnapshot(2);
  ASSERT_NE(saved, nullptr);
  ASSERT_TRUE(saved->boardStates.has_value());
  EXPECT_EQ((*saved->boardStates)[5 * 10 + 5], LetterBoardCS::None);
  EXPECT_EQ(saved->elapsedTime, stage2Time);

  Step(1);
  ASSERT_TRUE(game->StageReady());
  EXPECT_EQ(Cell(5, 5)->ChangedState, LetterBoardCS::None);
  PlaceFromTray(0);
  EXPECT_EQ(game->State(), GameState::Win);
}

// The browser's stage documents arrive after its first frame: a stage opened before them
// waits, saying so (and that a failed fetch is tried again), and saves nothing meanwhile.
TEST_F(GameControllerTest, AStageWhoseDocumentsAreNotInYetWaitsForThemAndSavesNothing) {
  Launch(Stages(2));
  const test::StageDocs docs = test::OneBlockStage();
  const LateResource table[] = {{"late-stages/wait.xml", docs.map.size()}, {"late-stages/wait.json", docs.pieces.size()},
                                {nullptr, 0}};
  const LateResourceRegistration late(table, "stages.pack", "");
  std::vector<TextResource> maps = stageController->MapDatas(), pieces = stageController->PuzzleDatas();
  maps[1] = *Resources::Text("late-stages/wait.xml");
  pieces[1] = *Resources::Text("late-stages/wait.json");
  stageController->SetStageDatas(maps, pieces);
  stageController->SetActiveStage(1);
  ASSERT_TRUE(Screens()->ShowScreenById(ScreenId::Play, true, nullptr, false, 0));
  Frame();
  EXPECT_TRUE(game->WaitingForDocuments());
  EXPECT_FALSE(game->StageReady());
  EXPECT_EQ(Toast::Current(), GameController::WAITING_WORD);
  Resources::NoteLateFailure();
  Step(3);  // longer than a toast lasts: the word stays while the wait does
  EXPECT_EQ(Toast::Current(), GameController::RETRYING_WORD);
  engine->Pause(true);
  engine->Pause(false);
  EXPECT_EQ(SavedSnapshot(1), nullptr);

  std::memcpy(Resources::Late()->room, (docs.map + docs.pieces).data(), docs.map.size() + docs.pieces.size());
  Resources::MarkLateArrived();
  Frame();
  EXPECT_FALSE(game->WaitingForDocuments());
  EXPECT_TRUE(game->StageReady());
  PlaceFromTray(0);
  EXPECT_EQ(game->State(), GameState::Win);
}

TEST_F(GameControllerTest, AClearedStageIsNotSavedAgain) {
  Launch(Stages(2));
  StartStage(1, GameMode::Check);
  PlaceFromTray(0);
  ASSERT_EQ(game->State(), GameState::Win);
  engine->Pause(true);
  engine->Pause(false);
  EXPECT_EQ(SavedSnapshot(1), nullptr);
  engine->Quit();
  EXPECT_EQ(SavedSnapshot(1), nullptr);
}

TEST_F(GameControllerTest, TheBackButtonPausesAndThePopupsAnswerDecides) {
  struct Case {
    const char* button;
    ScreenId screen;
    bool snapshotKept;  // the play's own snapshot, or a fresh one
  } cases[] = {{"Continue", ScreenId::Play, true}, {"Restart", ScreenId::Play, false}, {"List", ScreenId::List, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TearDown();
    SetUp();
    Launch({test::SmallStage(), test::SmallStage()});
    StartStage(1, GameMode::Check, At(GameMode::Check, 50));
    PlaceFromTray(0);
    Tap(On("Back"));
    EXPECT_EQ(game->State(), GameState::Pause);
    EXPECT_TRUE(Popups()->IsShowing(PopupId::PlayBack));
    const float paused = TimeBar()->ElapsedTime;
    Step(2);
    EXPECT_EQ(TimeBar()->ElapsedTime, paused);  // no time runs while paused

    Answer("PlayBackPopup", c.button);
    EXPECT_FALSE(Popups()->IsShowing(PopupId::PlayBack));
    EXPECT_EQ(game->State(), GameState::Play);
    EXPECT_EQ(Screens()->ActiveScreen()->ID(), c.screen);
    std::shared_ptr<SaveData> saved = SavedSnapshot(1);
    ASSERT_NE(saved, nullptr);
    if (c.snapshotKept) {
      EXPECT_GE(saved->elapsedTime, 50.f);
      if (c.screen == ScreenId::Play) {
        EXPECT_TRUE(Block(0)->IsRightFit());
      }
    } else {
      // Started afresh: every block in the tray, the time from zero.
      EXPECT_LT(saved->elapsedTime, 1.f);
      EXPECT_EQ(TrayOrder(), (std::vector<int>{0, 1, 2}));
      EXPECT_LT(TimeBar()->ElapsedTime, 1.f);
    }
  }
}

// The coin popup covers the board as the pause does: no time runs under it, whichever way it
// opened (the balance's own button, or a hint the balance cannot pay).
TEST_F(GameControllerTest, NoTimeRunsUnderTheCoinPopup) {
  struct Case {
    const char* opener;
    int balance;
  } cases[] = {{"Coins", 100}, {"BoomHint", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    TearDown();
    SetUp();
    Launch({test::SmallStage(), test::SmallStage()});
    StartStage(1, GameMode::Check, At(GameMode::Check, 10));
    Game()->SetCoin(c.balance);
    Tap(On(c.opener));
    Step(0.5f);
    ASSERT_TRUE(Popups()->IsShowing(PopupId::CoinReward));
    const float covered = TimeBar()->ElapsedTime;
    Step(3);
    EXPECT_EQ(TimeBar()->ElapsedTime, covered);

    Popups()->CloseOpenedPopup();
    Step(0.5f);
    ASSERT_FALSE(Popups()->IsShowing(PopupId::CoinReward));
    Step(1);
    EXPECT_GT(TimeBar()->ElapsedTime, covered);  // and it runs again once the popup is gone
  }
}

TEST_F(GameControllerTest, TheBackKeyDuringTheClearAnimationPausesUntilThePopupCloses) {
  Launch(Stages(2));
  StartStage(1, GameMode::Check);
  PlaceFromTray(0);
  ASSERT_EQ(game->State(), GameState::Win);
  ASSERT_FALSE(Popups()->IsShowing(PopupId::Clear));
  Input::PushKey(Key::Back);
  Frame();
  EXPECT_EQ(game->State(), GameState::Pause);
  EXPECT_TRUE(Popups()->IsShowing(PopupId::PlayBack));
  Answer("PlayBackPopup", "Continue");
  EXPECT_EQ(game->State(), GameState::Win);  // won before the pause, won after it
  EXPECT_TRUE(stageController->GetProgressData(1).completed);
  // The clear goes on to its popup and is paid once.
  for (int i = 0; i < 150 && !Popups()->IsShowing(PopupId::Clear); ++i) Frame();
  EXPECT_TRUE(Popups()->IsShowing(PopupId::Clear));
  EXPECT_EQ(Coins(), 15);
}

TEST_F(GameControllerTest, AWonStagePaysOnceAndTakesNoMoreMoves) {
  // Cleared in the non-check mode, where placed blocks can be lifted again; the back key
  // during the clear animation opens the pause popup, which the player closes to go on.
  Launch(Stages(3));
  Game()->SetCoin(0);
  StartStage(1, GameMode::NonCheck);
  int clears = 0;
  game->OnStageCleared.Add([&clears](int, int, int, float) { ++clears; });
  PlaceFromTray(0);
  ASSERT_EQ(game->State(), GameState::Win);
  ASSERT_EQ(Coins(), 20);
  Input::PushKey(Key::Back);
  Frame();
  Step(0.4f);
  Tap(PopupButton("PlayBackPopup", "Continue"));
  Step(0.4f);  // closed, while the board's clear animation still runs
  ASSERT_FALSE(Popups()->IsShowing(PopupId::PlayBack));
  ASSERT_FALSE(Popups()->IsShowing(PopupId::Clear));
  EXPECT_EQ(game->State(), GameState::Win);

  // The placed block, held and dropped on its place again: nothing moves, nothing is paid.
  const Index place = Block(0)->GetPuzzleFitData()->boardIndices.front();
  MoveBoardBlock(0, OwnPlace(*Block(0)));
  EXPECT_EQ(Block(0)->GetPuzzleFitData()->boardIndices.front(), place);
  for (int i = 0; i < 150 && !Popups()->IsShowing(PopupId::Clear); ++i) Frame();
  Step(3);
  EXPECT_EQ(Coins(), 20);
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(game->State(), GameState::Win);
  EXPECT_TRUE(Popups()->IsShowing(PopupId::Clear));
  EXPECT_EQ(Popups()->GetOpenPopupCount(), 1);
}

TEST_F(GameControllerTest, AQuickDoubleTapOnTheNextStageButtonActsOnce) {
  struct Case {
    const char* what;
    int taps;
    int framesApart;
  } cases[] = {{"two taps", 2, 1}, {"three taps", 3, 1}, {"two taps a few frames apart", 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Launch(Stages(5));
    StartStage(1, GameMode::Check);
    PlaceFromTray(0);
    ASSERT_EQ(game->State(), GameState::Win);
    ASSERT_EQ(stageController->LastUnlockStage(), 2);
    for (int i = 0; i < 150 && !Popups()->IsShowing(PopupId::Clear); ++i) Frame();
    WaitOutCelebration();
    SceneObject& next = PopupButton("ClearPopup", "Next");
    for (int tap = 0; tap < c.taps; ++tap) {
      Tap(next);
      for (int f = 1; f < c.framesApart; ++f) Frame();
    }
    CloseInterstitial();
    Step(1.5f);
    EXPECT_EQ(stageController->ActiveStage(), 2);  // the next stage, the one just opened
    EXPECT_EQ(stageController->LastUnlockStage(), 2);
    EXPECT_EQ(Screens()->ActiveScreen()->ID(), ScreenId::Play);
    EXPECT_TRUE(game->StageReady());
    EXPECT_EQ(game->State(), GameState::Play);
    EXPECT_EQ(Popups()->GetOpenPopupCount(), 0);
  }
}

TEST_F(GameControllerTest, AStageSolvedOutOfPlayClearsWhenPlayGoesOn) {
  enum class Away { BackKey, SettingsTap, LeftDuringTheGlide };
  struct Case {
    const char* what;
    Away away;
  } cases[] = {{"back key during the last drag", Away::BackKey},
               {"settings tapped by another finger during the last drag", Away::SettingsTap},
               {"application left during the last glide", Away::LeftDuringTheGlide}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Launch({test::SmallStage(), test::SmallStage()});
    StartStage(1, GameMode::Check);
    PlaceFromTray(0);
    PlaceFromTray(1);
    PuzzlePiece& last = *Block(2);
    PressTrayBlock(last);
    Lift();
    CarryTo(last, OwnPlace(last));
    switch (c.away) {
      case Away::BackKey:
        Input::PushKey(Key::Back);
        Frame();
        break;
      case Away::SettingsTap:
        Press(Middle(On("Settings")), 2);
        Release(2);
        break;
      case Away::LeftDuringTheGlide:
        MoveTo(fingers[FINGER] + Vec2{30, 30});  // still over its cells, a few frames of glide away
        break;
    }
    Release();
    if (c.away == Away::LeftDuringTheGlide) {
      ASSERT_TRUE(pieces->Gliding());
      engine->Pause(true);  // and the system ends the game before the glide is seen to end
      Relaunch({test::SmallStage(), test::SmallStage()});
      StartStage(1, GameMode::Check, nullptr);
    } else {
      ASSERT_NE(game->State(), GameState::Play);
      Settle();
      ASSERT_TRUE(pieces->NotFitPuzzlePieces().empty());
      EXPECT_NE(game->State(), GameState::Win);  // not while the popup is open
      Answer(c.away == Away::BackKey ? "PlayBackPopup" : "SettingPopup",
             c.away == Away::BackKey ? "Continue" : "Close");
    }
    EXPECT_EQ(game->State(), GameState::Win);
    EXPECT_TRUE(stageController->GetProgressData(1).completed);
    EXPECT_EQ(SavedSnapshot(1), nullptr);
  }
}

TEST_F(GameControllerTest, ABlockHeldWhenThePopupClosesIsNotTakenForSolved) {
  Launch({test::SmallStage(), test::SmallStage()});
  StartStage(1, GameMode::NonCheck);
  PlaceFromTray(0);
  PlaceFromTray(1);
  PlaceFromTray(2, {5, 1});  // accepted at a wrong place
  ASSERT_TRUE(pieces->NotFitPuzzlePieces().empty());
  // Held off the board, the block lies nowhere: the others all lie right, yet nothing is solved.
  Press(CellCentre(5, 1));
  Step(PuzzlePieceController::CHANGE_MOVEABLE_TOUCH_TIME + 0.1f);
  ASSERT_EQ(pieces->TouchPuzzleState, PuzzleState::Touching);
  Input::PushKey(Key::Back);
  Frame();
  Step(0.4f);
  Input::PushKey(Key::Back);  // the back key again closes the popup: go on playing
  Step(0.5f);
  EXPECT_FALSE(Popups()->IsShowing(PopupId::PlayBack));
  EXPECT_EQ(game->State(), GameState::Play);
  CarryTo(*Block(2), {5, 5});
  Release();
  Settle();
  EXPECT_EQ(game->State(), GameState::Win);
}

TEST_F(GameControllerTest, SettingsOpenOnlyWhileTheStageIsPlayed) {
  Launch(Stages(2));
  StartStage(1, GameMode::Check);
  Tap(On("Settings"));
  EXPECT_EQ(game->State(), GameState::Pause);
  EXPECT_TRUE(Popups()->IsShowing(PopupId::Setting));
  Answer("SettingPopup", "Close");
  EXPECT_EQ(game->State(), GameState::Play);

  // Paused under the back popup: nothing.
  Tap(On("Back"));
  game->OnSettingButtonClick();
  EXPECT_FALSE(Popups()->IsShowing(PopupId::Setting));
  EXPECT_EQ(game->State(), GameState::Pause);
  Answer("PlayBackPopup", "Continue");

  // Cleared: nothing either.
  PlaceFromTray(0);
  ASSERT_EQ(game->State(), GameState::Win);
  Tap(On("Settings"));
  EXPECT_FALSE(Popups()->IsShowing(PopupId::Setting));
  EXPECT_EQ(game->State(), GameState::Win);
}

TEST_F(GameControllerTest, TheCoinBalanceShowsAndFollowsEveryChange) {
  Launch(Stages(2));
  Game()->SetCoin(35);
  StartStage(1, GameMode::Check);
  Text* coinText = On("Coins/Amount").GetComponent<Text>();
  EXPECT_EQ(coinText->Value(), "35");
  Game()->SetCoin(47);
  EXPECT_EQ(coinText->Value(), "47");
  const int listeners = Game()->OnCoinChanged().Count();

  // Off the play screen and back: one listener still, and the balance as it is now.
  Tap(On("Back"));
  Answer("PlayBackPopup", "List");
  ASSERT_EQ(Screens()->ActiveScreen()->ID(), ScreenId::List);
  Game()->SetCoin(60);
  StartStage(1, GameMode::Check, nullptr);
  EXPECT_EQ(coinText->Value(), "60");
  EXPECT_EQ(Game()->OnCoinChanged().Count(), listeners);
}

TEST_F(GameControllerTest, ABrokenStageDocumentIsReportedAndLosesNothing) {
  struct Case {
    const char* what;
    test::StageDocs broken;
  } cases[] = {
      {"map document", {"<map><word><body><ask>", test::OneBlockStage().pieces}},
      {"piece document", {test::OneBlockStage().map, "[{\"cellDatas\":[{\"x\":"}},
      {"piece document with a number beyond any float",
       {test::OneBlockStage().map, "[{\"cellDatas\":[{\"x\":1e400}]}]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Launch({test::OneBlockStage(), c.broken});
    stageController->SetProgressData(0, ProgressData(true, true, 3));
    Game()->SetCoin(40);
    stageController->SetActiveStage(1);
    Screens()->ShowScreenById(ScreenId::Play, true, nullptr, false, 0);
    Step(1);
    EXPECT_FALSE(game->StageReady());
    EXPECT_NE(game->State(), GameState::Play);
    EXPECT_TRUE(ToastShown("단계를 불러오지 못했어요"));
    // The way back still works, and nothing the player had is gone.
    Tap(On("Back"));
    Answer("PlayBackPopup", "List");
    EXPECT_EQ(Screens()->ActiveScreen()->ID(), ScreenId::List);
    Relaunch({test::OneBlockStage(), c.broken});
    EXPECT_EQ(stageController->GetProgressData(0), ProgressData(true, true, 3));
    EXPECT_EQ(Coins(), 40);
  }
}

}  // namespace
}  // namespace wb
