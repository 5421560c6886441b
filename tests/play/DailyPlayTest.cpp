#include <gtest/gtest.h>

#include "content/StageFingerprint.h"
#include "persistence/DailyController.h"
#include "play/StagePlayFixture.h"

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

}  // namespace
}  // namespace wb
