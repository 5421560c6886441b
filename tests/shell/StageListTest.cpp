// The stage list pager on the real scene: pages of 16 made with their neighbours, locks,
// numbers, stars and the no-easy-mode mark, the page text and trophy, paging with the
// arrows and with swipes, the remembered page, and what a tap on a stage leads to.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/Prefs.h"
#include "platform/Toast.h"
#include "shell/ShellFixture.h"
#include "shell/screens/ListButton.h"

namespace wb {
namespace {

class StageListTest : public test::ShellTest {
 protected:
  /// The list screen shown (rewound), on the stage list's own page.
  void OpenList() { Show(ScreenId::List); }
  SceneObject& ButtonObject(int stage) { return Pager()->ButtonOf(stage)->Object(); }
  bool Locked(int stage) { return ButtonObject(stage).Find("Lock")->ActiveSelf(); }
  bool NumberShown(int stage) { return ButtonObject(stage).Find("Number")->ActiveSelf(); }
  bool TakesPresses(int stage) { return ButtonObject(stage).Find("Face")->GetComponent<Image>()->TakesHits(); }
  std::string PageText() { return TextAt("ListScreen/Pager/PageText")->Value(); }
  RawImage* Trophy() { return At("ListScreen/Trophy").GetComponent<RawImage>(); }
  int ButtonsOn(int page) { return Pager()->Page(page) ? Pager()->Page(page)->ChildCount() : -1; }
  /// A drag from `fromX` to `toX`, by way of `viaX` when it is given (a drag starts only
  /// once the finger has moved a few pixels).
  void Swipe(float fromX, float toX, float viaX = 0) {
    Vec2 at = Middle(At("ListScreen/Pages"));
    Press({fromX, at.y});
    if (viaX != 0) Slide({viaX, at.y}, 4);
    Slide({toX, at.y}, 4);
    Release();
    Frame();
  }
};

TEST_F(StageListTest, PagesHoldSixteenStagesAndTheLastOneTheRest) {
  struct Case {
    int stages, pages, lastPageButtons;
  } cases[] = {{33, 3, 1}, {32, 2, 16}, {16, 1, 16}, {160, 10, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stages << " stages");
    TearDown();
    SetUp();
    Launch(Stages(c.stages));
    EXPECT_EQ(Pager()->PageCount(), c.pages);
    Pager()->ShowPage(c.pages - 1);
    EXPECT_EQ(ButtonsOn(c.pages - 1), c.lastPageButtons);
    EXPECT_EQ(PageText(), std::to_string(c.pages) + " / " + std::to_string(c.pages));
    EXPECT_EQ(ButtonObject(c.stages - 1).Find("Number")->GetComponent<Text>()->Value(), std::to_string(c.stages));
  }
}

TEST_F(StageListTest, TheFirstRunOpensThePageOfTheFirstStage) {
  Launch(Stages(40));
  EXPECT_FALSE(Prefs::HasKey(ListButtonController::LIST_PAGE_KEY) &&
               Prefs::GetInt(ListButtonController::LIST_PAGE_KEY) != 0);
  OpenList();
  // Page 0 and its neighbour exist; page 2 not yet.
  EXPECT_EQ(ButtonsOn(0), 16);
  EXPECT_EQ(ButtonsOn(1), 16);
  EXPECT_EQ(Pager()->Page(2), nullptr);
  EXPECT_TRUE(Pager()->Page(0)->ActiveSelf());
  EXPECT_FALSE(Pager()->Page(1)->ActiveSelf());
  EXPECT_FALSE(Locked(0));
  EXPECT_TRUE(NumberShown(0));
  EXPECT_TRUE(TakesPresses(0));
  for (int stage = 1; stage < 16; ++stage) {
    EXPECT_TRUE(Locked(stage)) << stage;
    EXPECT_FALSE(NumberShown(stage)) << stage;
    EXPECT_TRUE(TakesPresses(stage)) << stage;  // and answers them
  }
  EXPECT_EQ(Trophy()->Picture(), "Trophy/trophy01_locked");  // the silhouette, drawn as it is
  EXPECT_EQ(Trophy()->GetColor(), Color::White());
  EXPECT_FALSE(Usable("ListScreen/Pager/Left"));
  EXPECT_TRUE(Usable("ListScreen/Pager/Right"));
  EXPECT_EQ(PageText(), "1 / 3");
}

TEST_F(StageListTest, StarsAndTheMarkOfAClearWithoutTheEasyMode) {
  struct Case {
    const char* what;
    ProgressData progress;
    int starsShown;  // -1: the star group is hidden
    bool mark;
  } cases[] = {
      {"not cleared", ProgressData(false, false, 0), -1, false},
      {"2 stars, easy mode", ProgressData(true, true, 2), 2, false},
      {"2 stars, without it", ProgressData(true, false, 2), 2, true},
      {"3 stars, easy mode", ProgressData(true, true, 3), 3, false},
      {"0 stars, without it", ProgressData(true, false, 0), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Launch(Stages(20));
    stageController->SetProgressData(3, c.progress);
    stageController->SetLastUnlockStage(4);
    OpenList();
    SceneObject& button = ButtonObject(3);
    EXPECT_EQ(button.Find("Stars")->ActiveSelf(), c.starsShown >= 0);
    if (c.starsShown >= 0) {
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(button.Find("Stars/Slot" + std::to_string(i) + "/Star")->ActiveSelf(), i < c.starsShown) << i;
    }
    EXPECT_EQ(button.Find("UnCheck")->ActiveSelf(), c.mark);
  }
}

TEST_F(StageListTest, TheTrophyOfAPageShowsItsColoursOnceTheNextPageOpens) {
  Launch(Stages(40));
  stageController->SetLastUnlockStage(16);
  OpenList();
  EXPECT_EQ(Trophy()->Picture(), "Trophy/trophy01");
  EXPECT_EQ(Trophy()->GetColor(), Color::White());
  TapOn("ListScreen/Pager/Right");
  EXPECT_EQ(PageText(), "2 / 3");
  EXPECT_EQ(Trophy()->Picture(), "Trophy/trophy02_locked");
  EXPECT_EQ(Trophy()->GetColor(), Color::White());
  // The page of stage 17 shows it open, the rest locked.
  EXPECT_FALSE(Locked(16));
  EXPECT_TRUE(Locked(17));
}

TEST_F(StageListTest, SwipesAndArrowsTurnThePagesAndThePagePastTheLastIsBeingPrepared) {
  Launch(Stages(40));
  OpenList();
  struct Step {
    const char* what;
    float fromX, viaX, toX;  // a swipe; all 0: the right arrow
    std::string page;
  } steps[] = {
      {"to the left by 20 pixels: next page", 500, 0, 480, "2 / 3"},
      {"ending 5 pixels left of its start: previous page", 500, 470, 495, "1 / 3"},
      {"to the right: previous page, none before the first", 500, 0, 600, "1 / 3"},
      {"the right arrow", 0, 0, 0, "2 / 3"},
      {"far to the left", 600, 0, 200, "3 / 3"},
      {"the right arrow on the last page", 0, 0, 0, "3 / 3"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.fromX == 0) TapOn("ListScreen/Pager/Right");
    else Swipe(s.fromX, s.toX, s.viaX);
    EXPECT_EQ(PageText(), s.page);
  }
  EXPECT_TRUE(ToastShown("업데이트 준비 중이에요"));
  EXPECT_EQ(Prefs::GetInt(ListButtonController::LIST_PAGE_KEY), 2);
}

TEST_F(StageListTest, TheListReopensOnThePageLastLookedAt) {
  Launch(Stages(40));
  OpenList();
  TapOn("ListScreen/Pager/Right");
  TapOn("ListScreen/Pager/Right");
  EXPECT_EQ(PageText(), "3 / 3");
  Relaunch(Stages(40));
  OpenList();
  EXPECT_EQ(PageText(), "3 / 3");
  EXPECT_TRUE(Pager()->Page(2)->ActiveSelf());
  // A catalogue that shrank since: the nearest page there is.
  Relaunch(Stages(20));
  OpenList();
  EXPECT_EQ(PageText(), "2 / 2");
}

TEST_F(StageListTest, TheFirstStageStartsAtOnceAndTheOthersAskFirst) {
  Launch(Stages(20));
  stageController->SetLastUnlockStage(2);
  OpenList();
  Step(0.6f);
  Tap(ButtonObject(1));
  Step(0.5f);
  EXPECT_TRUE(Popups()->IsShowing(PopupId::StageSelect));
  EXPECT_EQ(stageController->ActiveStage(), 1);
  EXPECT_EQ(Active(), ScreenId::List);
  Answer("StageSelectPopup", "Close");
  EXPECT_EQ(Active(), ScreenId::List);

  Tap(ButtonObject(0));
  EXPECT_EQ(stageController->ActiveStage(), 0);
  Step(0.6f);
  EXPECT_EQ(Active(), ScreenId::Play);
  EXPECT_FALSE(Popups()->IsShowing(PopupId::StageSelect));
}

TEST_F(StageListTest, ALockedStageNeverStarts) {
  Launch(Stages(20));
  stageController->SetLastUnlockStage(2);
  OpenList();
  Step(0.6f);
  Toast::Clear();
  SceneObject& lock = *ButtonObject(5).Find("Lock/Icon");
  const float rest = lock.Rect().anchoredPosition.x;
  Tap(ButtonObject(5));  // its face answers the press: the lock shakes, a toast says why
  float reach = 0;
  for (float t = 0; t < ListButton::LOCK_SHAKE_SECONDS; t += 1.f / 30) {
    reach = std::max(reach, std::abs(lock.Rect().anchoredPosition.x - rest));
    Frame();
  }
  EXPECT_GT(reach, 1.f);
  EXPECT_EQ(lock.Rect().anchoredPosition.x, rest);
  EXPECT_EQ(Toast::History(), std::vector<std::string>{ListButton::LOCKED_TOAST});
  Pager()->LoadStage(5);  // nor does a call for it start it
  Step(0.6f);
  EXPECT_EQ(Active(), ScreenId::List);
  EXPECT_EQ(Popups()->GetOpenPopupCount(), 0);
  EXPECT_NE(stageController->ActiveStage(), 5);
}

TEST_F(StageListTest, TheLockedStagesToastLeavesThePageCounterAndItsArrowsInSight) {
  const Vec2 sizes[] = {{390, 844}, {540, 960}, {720, 1380}, {1080, 1920}, {768, 1024}};
  for (Vec2 size : sizes) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    TearDown();
    SetUp();
    scene().SetScreenSize(size);
    Launch(Stages(40));
    stageController->SetLastUnlockStage(2);
    OpenList();
    Step(0.6f);
    Toast::Clear();
    Tap(ButtonObject(5));
    ASSERT_EQ(Toast::Current(), ListButton::LOCKED_TOAST);
    const RectF toast = Toast::Box(Toast::Current(), size.x, std::min(size.x / 720, size.y / 1280));
    for (const char* part : {"ListScreen/Pager/PageText", "ListScreen/Pager/Left", "ListScreen/Pager/Right"}) {
      const RectF r = At(part).Rect().WorldRect();
      EXPECT_LE(toast.y + toast.h, r.y) << part;
    }
  }
}

TEST_F(StageListTest, ShowingTheListAgainAfterAClearOpensTheNextButton) {
  Launch(Stages(20));
  stageController->SetLastUnlockStage(1);
  OpenList();
  EXPECT_TRUE(Locked(2));
  StartStage(1, GameMode::Check);
  PlaceFromTray(0);
  ASSERT_EQ(game->State(), GameState::Win);
  WaitOutCelebration();
  Answer("ClearPopup", "List");
  EXPECT_EQ(Active(), ScreenId::List);
  EXPECT_FALSE(Locked(2));
  EXPECT_TRUE(NumberShown(2));
  EXPECT_TRUE(ButtonObject(1).Find("Stars")->ActiveSelf());
}

}  // namespace
}  // namespace wb
