#include "model/DailyCalendar.h"

namespace wb {

DailyCalendar::Access DailyCalendar::AccessOf(const CalendarDate& day, const CalendarDate& today) {
  const int back = today.DayNumber() - day.DayNumber();
  if (back < 0) return Access::NotYet;
  return back > PLAYABLE_DAYS_BACK ? Access::TooOld : Access::Playable;
}

int DailyCalendar::Streak(const std::set<int>& clearedDays, const CalendarDate& today) {
  int day = today.DayNumber();
  if (!clearedDays.count(day)) --day;
  int streak = 0;
  while (clearedDays.count(day - streak)) ++streak;
  return streak;
}

DailyCalendar::MonthCells DailyCalendar::Cells(int year, int month) {
  MonthCells cells{};
  // Weekday counts from Monday; the calendar's weeks start on Sunday.
  const int first = (CalendarDate{year, month, 1}.Weekday() + 1) % 7;
  const int days = CalendarDate::DaysInMonth(year, month);
  for (int d = 1; d <= days; ++d) cells[static_cast<std::size_t>(first + d - 1)] = d;
  return cells;
}

CalendarDate DailyCalendar::MonthOf(const CalendarDate& date, int step) {
  const int months = date.year * 12 + (date.month - 1) + step;
  return CalendarDate{months / 12, months % 12 + 1, 1};
}

bool DailyCalendar::MonthHoldsPlayableDay(const CalendarDate& first, const CalendarDate& today) {
  const CalendarDate last{first.year, first.month, CalendarDate::DaysInMonth(first.year, first.month)};
  const CalendarDate earliest = today.PlusDays(-PLAYABLE_DAYS_BACK);
  return !(last < earliest) && !(today < first);
}

}  // namespace wb
