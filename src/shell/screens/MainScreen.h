#pragma once
// The main menu: the player's level and the trophy of their progress, the way to the stage
// list, today's stage and the calendar of the days, the trophy room, the guide, settings and
// coin popups, and the quit question on the back button.
#include <string>

#include "model/CalendarDate.h"
#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "shell/GameScreen.h"

namespace wb {

class MainScreen : public GameScreen {
 public:
  struct Views {
    Text* levelText = nullptr;
    RawImage* trophyImage = nullptr;
    Text* coinText = nullptr;  // the balance on the coin button
    Button* playButton = nullptr;
    Button* guideButton = nullptr;
    Button* trophyButton = nullptr;
    Button* settingButton = nullptr;
    Button* coinButton = nullptr;
    Button* backButton = nullptr;
    Button* dailyButton = nullptr;     // today's stage
    Text* dailyNoteText = nullptr;     // the streak, or that the bank is on its way
    Button* calendarButton = nullptr;  // the calendar of the days
  };
  /// How often the menu looks at the clock for a new day.
  static constexpr float DATE_CHECK_SECONDS = 1.f;
  /// Today's stage is made ahead from this long after the menu shows (its fade is over).
  static constexpr float MAKE_AHEAD_AFTER_SECONDS = 0.6f;

  MainScreen() : GameScreen(ScreenId::Main) {}
  void SetViews(const Views& views);

  /// The number of the highest open stage as the player counts.
  static int Level(int lastUnlockStage, int stageCount);
  /// The trophy picture shown beside a level: one more trophy every 16 levels.
  static std::string TrophyPictureForLevel(int level);

  void OnRewind(const ObjectArray* objects) override;
  void Escape() override { OnBackButtonClick(); }
  void OnBackButtonClick();
  void OnPlayButtonClick();
  void OnGuideButtonClick();
  void OnTrophyButtonClick();
  void OnSettingButtonClick();
  void OnCoinButtonClick();
  void OnDailyButtonClick();
  void OnCalendarButtonClick();
  /// Makes today's stage ahead, a step a frame, so that the tap on it does not wait; opens it
  /// once it can when it was tapped before the bank arrived; notices midnight.
  void Update(float deltaTime) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowCoins(int coins);
  void ShowDaily();
  /// Today's stage, a step a frame (the frames keep coming while it runs).
  Routine MakeTodayAhead();
  Views views_;
  RoutineHandle making_;
  CalendarDate shownToday_;
  bool dailyWaiting_ = false;  // tapped before the stage could be made
  bool preparing_ = false;
  float sinceDateCheck_ = 0;
  int coinListener_ = 0;
};

}  // namespace wb
