#include <gtest/gtest.h>

#include "content/StageFingerprint.h"
#include "persistence/DailyController.h"
#include "play/StagePlayFixture.h"
#include "shell/DailyEntry.h"
#include "shell/popups/DailyCalendarPopup.h"

namespace wb {
namespace {

using namespace std::chrono_literals;

class DailyPlayTest : public test::StagePlayFixture {
 protected:
  // Noon of 2027-01-04 (UTC): that date in every time zone the tests run in.
  ManualWallClock clock{WallClock::TimePoint{} + 20822 * 24h + 12h};
  const CalendarDate day{2027, 1, 3};

  DailyController* Daily() const { return Game()->Daily(); }

  /// The day's stage on the play screen in `mode`, from a calm board when it has no snapshot.
  void StartDay(GameMode mode) {
    Daily()->SetClock(clock);
    ASSERT_TRUE(Daily()->Open(day));
    const StageTexts* texts = Daily()->ActiveDocuments();
    const std::string fingerprint = StageFingerprint(texts->map, texts->pieces);
    if (!Daily()->HasSnapshot(day)) Daily()->SetSnapshot(day, CalmBoard(mode), fingerprint);
    GameController::SetChosenMode(mode);
    if (!Screens()->ShowScreenById(ScreenId::Play, true, nullptr, false, 0))
      Screens()->RestartScreen(true, nullptr, false, 0);
    Frame();
    ASSERT_TRUE(game->StageReady());
    ASSERT_EQ(game->PlayedDay(), day);
  }

  std::vector<int> FittedBlocks() const {
    std::vector<int> fitted;
    for (PuzzlePiece* b : pieces->FitPuzzlePieces()) fitted.push_back(b->GetPuzzleFitData()->index);
    std::sort(fitted.begin(), fitted.end());
    return fitted;
  }
};

TEST_F(DailyPlayTest, AHalfPlayedDayResumesWhereItWasLeftAndItsClearPaysOnce) {
  Launch();
  Game()->SetCoin(7);
  StartDay(GameMode::Check);
  const std::size_t blocks = pieces->NotFitPuzzlePieces().size();
  ASSERT_GE(blocks, 12u);
  PlaceFromTray(TrayOrder()[0]);
  PlaceFromTray(TrayOrder()[0]);
  const std::vector<int> placed = FittedBlocks();
  ASSERT_EQ(placed.size(), 2u);
  Step(3);
  Tap(On("Back"));
  const float leftAt = TimeBar()->ElapsedTime;
  const std::vector<LetterBoardCS> cells = board->GetBoardStates();
  Answer("PlayBackPopup", "List");
  Step(1);
  // Back on the main menu the day came from; the catalogue's files know nothing of it.
  EXPECT_EQ(Screens()->ActiveScreen()->ID(), ScreenId::Main);
  EXPECT_FALSE(Daily()->Active());
  EXPECT_TRUE(Daily()->HasSnapshot(day));
  EXPECT_TRUE(Saves()->Stages().empty());

  Relaunch();
  StartDay(GameMode::NonCheck);  // the day keeps the mode it was begun in
  EXPECT_EQ(game->Mode(), GameMode::Check);
  EXPECT_EQ(FittedBlocks(), placed);
  EXPECT_EQ(pieces->NotFitPuzzlePieces().size(), blocks - 2);
  EXPECT_NEAR(TimeBar()->ElapsedTime, leftAt, 0.3f);
  EXPECT_EQ(board->GetBoardStates(), cells);

  PlaceAll();
  ASSERT_EQ(game->State(), GameState::Win);
  const int stars = TimeBar()->GetStarCount();
  EXPECT_EQ(Coins(), 7 + GameController::ClearReward(stars, GameMode::Check, false));
  EXPECT_EQ(Daily()->ProgressOf(day), ProgressData(true, true, stars));
  EXPECT_FALSE(Daily()->HasSnapshot(day));
  EXPECT_TRUE(Saves()->Stages().empty());
  EXPECT_FALSE(stageController->GetProgressData(0).completed) << "the catalogue's progress is untouched";
  EXPECT_EQ(stageController->LastUnlockStage(), 0);

  Relaunch();  // as written to daily.dat
  Daily()->SetClock(clock);
  EXPECT_EQ(Daily()->ProgressOf(day), ProgressData(true, true, stars));
  EXPECT_EQ(Daily()->Streak(), 1) << "yesterday cleared, today not yet";
  const int before = Coins();
  StartDay(GameMode::Check);
  PlaceAll();
  ASSERT_EQ(game->State(), GameState::Win);
  EXPECT_EQ(Coins(), before) << "a day pays on its first clear only";
}

TEST_F(DailyPlayTest, ADamagedFileOfTheDaysIsKeptAsideAndTheDayStartsAfresh) {
  DataFolder::Write(DailyController::FILE_NAME, "not what the game writes", nullptr);
  Launch();
  EXPECT_TRUE(Daily()->Loaded());
  EXPECT_TRUE(Daily()->ClearedDays().empty());
  EXPECT_FALSE(DataFolder::List("daily.dat.damaged").empty());
  StartDay(GameMode::Check);
  PlaceAll();
  ASSERT_EQ(game->State(), GameState::Win);
  Relaunch();
  EXPECT_TRUE(Daily()->ProgressOf(day).completed);
}

// A second game (a second tab in the browser) that wrote nothing while the first held the
// folder reads the days again when it takes over: the first game's clears are not written
// over, and the day on its own screen goes on saving its moves.
TEST_F(DailyPlayTest, TakingOverTheFolderReadsTheOtherGamesDaysAndKeepsTheDayOnTheScreen) {
  Launch();
  DataFolder::SetHeldByAnother(true);  // this game started second: it writes nothing yet
  StartDay(GameMode::Check);
  PlaceFromTray(TrayOrder()[0]);
  const CalendarDate other{2027, 1, 2};
  DataFolder::SetHeldByAnother(false);
  {
    DailyController first;  // the game that held the folder, writing as it closes
    first.SetClock(clock);
    first.Load();
    first.RecordClear(other, ProgressData(true, true, 3));
  }
  Daily()->LoadKeepingActive();
  EXPECT_TRUE(Daily()->ProgressOf(other).completed);
  ASSERT_TRUE(Daily()->HasSnapshot(day));
  PlaceFromTray(TrayOrder()[0]);
  Step(3);
  Tap(On("Back"));
  Answer("PlayBackPopup", "List");
  Step(1);
  Relaunch();
  EXPECT_TRUE(Daily()->ProgressOf(other).completed);
  StartDay(GameMode::Check);
  EXPECT_EQ(FittedBlocks().size(), 2u);
}

class DailyMenuTest : public DailyPlayTest {
 protected:
  void SetUp() override {
    DailyPlayTest::SetUp();
    // The local date is the device's; these tests read it in one zone.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  SceneObject& Calendar(const std::string& path) {
    SceneObject* found = scene().FindObject("DailyCalendarPopup")->Find("Panel/" + path);
    EXPECT_NE(found, nullptr) << path;
    return found ? *found : scene().Root();
  }
  SceneObject& Menu(const std::string& path) {
    SceneObject* found = scene().FindObject("MainScreen")->Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? *found : scene().Root();
  }
  std::string MenuNote() { return Menu("Daily/Note").GetComponent<Text>()->Value(); }
  // January 2027 begins on a Friday: day d is cell d + 4; December 2026 on a Tuesday: cell d + 1.
  SceneObject& January(int day) { return Calendar("Days/Day" + std::to_string(day + 4) + "/Face"); }
};

TEST_F(DailyMenuTest, TheMenuAndTheCalendarOpenTheDaysThatArePlayableAndTurnAtMidnight) {
  clock.Set(WallClock::TimePoint{} + 20821 * 24h + 23h + 59min);  // 2027-01-03, a minute to midnight
  Launch();
  Daily()->SetClock(clock);
  Screens()->ShowScreenById(ScreenId::Main, true, nullptr, false, 0);
  Step(0.3f);
  EXPECT_EQ(MenuNote(), DailyEntry::MenuNote(0, false, true));
  // Today's stage is made ahead, a step a frame, once the menu has faded in: a tap before it
  // is made is kept, and the stage opens when it is.
  EXPECT_FALSE(Daily()->Made({2027, 1, 3}));
  Tap(Menu("Daily/Face"));
  Step(0.2f);
  EXPECT_EQ(Screens()->ActiveScreen()->ID(), ScreenId::Main);
  Step(3);
  EXPECT_TRUE(Daily()->Made({2027, 1, 3}));
  ASSERT_EQ(Screens()->ActiveScreen()->ID(), ScreenId::Play);
  ASSERT_EQ(game->PlayedDay(), (CalendarDate{2027, 1, 3}));
  clock.Advance(120);  // the day is cleared after midnight: it counts for the day it was begun
  PlaceAll();
  ASSERT_EQ(game->State(), GameState::Win);
  WaitOutCelebration();
  Answer("ClearPopup", "Next");  // 달력 보기: back to the menu, the calendar open
  EXPECT_EQ(Screens()->ActiveScreen()->ID(), ScreenId::Main);
  ASSERT_TRUE(Popups()->IsShowing(PopupId::DailyCalendar));
  EXPECT_TRUE(Daily()->ProgressOf({2027, 1, 3}).completed);
  EXPECT_TRUE(January(3).Parent()->Find("Star0")->ActiveSelf());
  EXPECT_TRUE(January(4).Parent()->Find("Today")->ActiveSelf()) << "the calendar knows it is the 4th";
  EXPECT_EQ(Calendar("Streak/Text").GetComponent<Text>()->Value(), DailyEntry::StreakLine(1, false));

  Toast::Clear();
  Tap(January(5));
  EXPECT_TRUE(ToastShown(DailyEntry::NOT_YET));
  Tap(Calendar("Month/PreviousMonth"));
  EXPECT_EQ(scene().FindAnyComponent<DailyCalendarPopup>()->ShownMonth(), (CalendarDate{2026, 12, 1}));
  EXPECT_FALSE(Calendar("Month/PreviousMonth").ActiveSelf()) << "November holds no day to play";
  Tap(Calendar("Days/Day2/Face"));  // 1 December: 34 days back
  EXPECT_TRUE(ToastShown(DailyEntry::TOO_OLD));
  EXPECT_TRUE(Popups()->IsShowing(PopupId::DailyCalendar));
  Tap(Calendar("Month/NextMonth"));
  Tap(January(2));
  Step(1.5f);
  ASSERT_EQ(Screens()->ActiveScreen()->ID(), ScreenId::Play);
  EXPECT_EQ(game->PlayedDay(), (CalendarDate{2027, 1, 2}));
  EXPECT_FALSE(Popups()->IsShowing(PopupId::DailyCalendar));
}

}  // namespace
}  // namespace wb
