#include <gtest/gtest.h>

#include "model/DailyCalendar.h"

namespace wb {
namespace {

CalendarDate D(int year, int month, int day) { return {year, month, day}; }

std::set<int> Days(std::initializer_list<CalendarDate> dates) {
  std::set<int> days;
  for (const auto& d : dates) days.insert(d.DayNumber());
  return days;
}

TEST(DailyCalendar, TodayAndTheThirtyDaysBeforeArePlayable) {
  const CalendarDate today = D(2027, 1, 3);
  struct Case {
    CalendarDate day;
    DailyCalendar::Access access;
  };
  const Case cases[] = {
      {D(2027, 1, 3), DailyCalendar::Access::Playable},  {D(2027, 1, 2), DailyCalendar::Access::Playable},
      {D(2026, 12, 4), DailyCalendar::Access::Playable}, {D(2026, 12, 3), DailyCalendar::Access::TooOld},
      {D(2025, 1, 3), DailyCalendar::Access::TooOld},    {D(2027, 1, 4), DailyCalendar::Access::NotYet},
      {D(2028, 1, 3), DailyCalendar::Access::NotYet},
  };
  for (const auto& c : cases) EXPECT_EQ(DailyCalendar::AccessOf(c.day, today), c.access) << c.day.ToString();
}

TEST(DailyCalendar, TheStreakOverAMonthWithGapsAndMidnights) {
  // March 2027: cleared the 1st to the 5th, missed the 6th, cleared the 7th to the 10th, then
  // the 12th and the 13th; the 6th is cleared late, from the calendar, on the 13th.
  std::set<int> cleared;
  struct Step {
    CalendarDate today;
    std::vector<CalendarDate> clearedThatDay;  // the dates of the stages cleared
    int streak;
  };
  const std::vector<Step> steps = {
      {D(2027, 3, 1), {}, 0},
      {D(2027, 3, 1), {D(2027, 3, 1)}, 1},
      {D(2027, 3, 2), {}, 1},  // after midnight, before the day's clear: the streak lives on
      {D(2027, 3, 2), {D(2027, 3, 2)}, 2},
      {D(2027, 3, 5), {D(2027, 3, 3), D(2027, 3, 4), D(2027, 3, 5)}, 5},
      {D(2027, 3, 6), {}, 5},
      {D(2027, 3, 7), {}, 0},  // the 6th ended uncleared
      {D(2027, 3, 7), {D(2027, 3, 7)}, 1},
      {D(2027, 3, 10), {D(2027, 3, 8), D(2027, 3, 9), D(2027, 3, 10)}, 4},
      // The stage of the 11th begun before midnight and cleared on the 12th: it counts for
      // the 11th, and the streak goes on.
      {D(2027, 3, 12), {D(2027, 3, 11)}, 5},
      {D(2027, 3, 12), {D(2027, 3, 12)}, 6},
      {D(2027, 3, 13), {D(2027, 3, 13)}, 7},
      {D(2027, 3, 13), {D(2027, 3, 6)}, 13},  // the gap filled from the calendar
      {D(2027, 3, 15), {}, 0},
      // Over the end of the month.
      {D(2027, 3, 31), {D(2027, 3, 30), D(2027, 3, 31)}, 2},
      {D(2027, 4, 1), {D(2027, 4, 1)}, 3},
  };
  for (const auto& step : steps) {
    for (const auto& day : step.clearedThatDay) cleared.insert(day.DayNumber());
    EXPECT_EQ(DailyCalendar::Streak(cleared, step.today), step.streak) << step.today.ToString();
  }
  EXPECT_EQ(DailyCalendar::Streak({}, D(2027, 3, 1)), 0);
  EXPECT_EQ(DailyCalendar::Streak(Days({D(2027, 3, 3)}), D(2027, 3, 1)), 0) << "a day to come is no streak";
}

TEST(DailyCalendar, TheMonthIsLaidOutInWeeksFromSunday) {
  // January 2027 begins on a Friday and has 31 days; February 2028 (a leap year) on a Tuesday.
  auto january = DailyCalendar::Cells(2027, 1);
  EXPECT_EQ(january[4], 0);
  EXPECT_EQ(january[5], 1);
  EXPECT_EQ(january[35], 31);
  EXPECT_EQ(january[36], 0);
  auto february = DailyCalendar::Cells(2028, 2);
  EXPECT_EQ(february[1], 0);
  EXPECT_EQ(february[2], 1);
  EXPECT_EQ(february[30], 29);
  EXPECT_EQ(february[31], 0);
}

TEST(DailyCalendar, TheCalendarTurnsOnlyToMonthsWithAPlayableDay) {
  const CalendarDate today = D(2027, 1, 3);
  EXPECT_EQ(DailyCalendar::MonthOf(today), D(2027, 1, 1));
  EXPECT_EQ(DailyCalendar::MonthOf(today, -1), D(2026, 12, 1));
  EXPECT_EQ(DailyCalendar::MonthOf(D(2026, 12, 31), 1), D(2027, 1, 1));
  EXPECT_TRUE(DailyCalendar::MonthHoldsPlayableDay(D(2027, 1, 1), today));
  EXPECT_TRUE(DailyCalendar::MonthHoldsPlayableDay(D(2026, 12, 1), today));
  EXPECT_FALSE(DailyCalendar::MonthHoldsPlayableDay(D(2026, 11, 1), today));
  EXPECT_FALSE(DailyCalendar::MonthHoldsPlayableDay(D(2027, 2, 1), today));
  // On the 31st the first of the month is exactly thirty days back: the month before is shut.
  EXPECT_FALSE(DailyCalendar::MonthHoldsPlayableDay(D(2027, 2, 1), D(2027, 3, 31)));
  EXPECT_FALSE(DailyCalendar::MonthHoldsPlayableDay(D(2027, 2, 1), D(2027, 4, 1)));
  EXPECT_TRUE(DailyCalendar::MonthHoldsPlayableDay(D(2027, 2, 1), D(2027, 3, 30)));
}

}  // namespace
}  // namespace wb
