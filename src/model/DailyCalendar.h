#pragma once
// The rules of the stages of the day, as plain functions of dates: which days may be played,
// the streak of days cleared one after another, and the month as the calendar lays it out.
// The day a play counts for is the date of its stage, never the clock at its clear: a stage
// begun before midnight and cleared after it clears the day it was begun for.
#include <array>
#include <set>

#include "model/CalendarDate.h"

namespace wb {

class DailyCalendar {
 public:
  /// Today and this many days before it may be played: the same stretch within which no
  /// answer of one day comes back.
  static constexpr int PLAYABLE_DAYS_BACK = 30;

  enum class Access {
    Playable,
    TooOld,  ///< more than PLAYABLE_DAYS_BACK days before today
    NotYet,  ///< after today
  };
  static Access AccessOf(const CalendarDate& day, const CalendarDate& today);

  /// The days cleared one after another up to today, or up to yesterday while today is not
  /// cleared yet (a streak lives until the day after its last day ends). `clearedDays` holds
  /// day numbers (CalendarDate::DayNumber).
  static int Streak(const std::set<int>& clearedDays, const CalendarDate& today);

  /// The month in six weeks of seven days, Sunday first, as the calendar shows it: the day of
  /// the month in each cell, 0 in the cells before the first and after the last.
  using MonthCells = std::array<int, 42>;
  static MonthCells Cells(int year, int month);

  /// The first day of the month before or after (`step` months on, negative for back).
  static CalendarDate MonthOf(const CalendarDate& date, int step = 0);
  /// Whether the calendar may turn to the month of `first` (the first of a month): it holds a
  /// playable day.
  static bool MonthHoldsPlayableDay(const CalendarDate& first, const CalendarDate& today);
};

}  // namespace wb
