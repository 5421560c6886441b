#pragma once
// The way into the stages of the day from the menus: opening a day on the play screen, and
// what the menu and the calendar say of the days.
#include <string>

#include "model/CalendarDate.h"

namespace wb {

class DailyController;

class DailyEntry {
 public:
  static constexpr const char* TOO_OLD = "30일이 지난 낱말은 풀 수 없어요";
  static constexpr const char* NOT_YET = "아직 열리지 않은 날이에요";
  static constexpr const char* WAITING = "낱말을 불러오고 있어요. 잠시만 기다려 주세요";
  static constexpr const char* NO_STAGE = "오늘의 낱말을 만들지 못했어요";

  /// The running game's days, if there is a game.
  static DailyController* Controller();
  /// Makes the day's stage and fades to the play screen with it. False when its stage cannot
  /// be made yet (the bank is still on its way) or at all.
  static bool Play(const CalendarDate& date);

  /// The line under the menu's button.
  static std::string MenuNote(int streak, bool todayCleared, bool bankReady);
  /// The calendar's line on the streak.
  static std::string StreakLine(int streak, bool todayCleared);
  /// "2027년 1월".
  static std::string MonthTitle(const CalendarDate& month);
  /// "오늘의 낱말", or "1월 3일의 낱말" for another day.
  static std::string DayTitle(const CalendarDate& date, const CalendarDate& today);
};

}  // namespace wb
