#pragma once
// A day of the Gregorian calendar, with no time of day and no time zone: the stage of the day
// is made from it alone, so the same date gives every player the same stage.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

struct CalendarDate {
  static constexpr int FIRST_YEAR = 1970;
  static constexpr int LAST_YEAR = 9999;

  int year = FIRST_YEAR;
  int month = 1;  ///< 1 to 12
  int day = 1;    ///< 1 to the days of the month

  /// "YYYY-MM-DD" exactly (four, two and two digits), a day that the calendar has, years
  /// FIRST_YEAR to LAST_YEAR. Otherwise nothing, and `problem` (if given) says why.
  static std::optional<CalendarDate> Parse(std::string_view text, std::string* problem = nullptr);
  /// The day `number` days after 1970-01-01 (negative: before it).
  static CalendarDate FromDayNumber(int number);
  static int DaysInMonth(int year, int month);
  static bool IsLeapYear(int year);

  /// "YYYY-MM-DD".
  std::string ToString() const;
  /// Days since 1970-01-01.
  int DayNumber() const;
  /// 0 Monday to 6 Sunday.
  int Weekday() const;
  CalendarDate PlusDays(int days) const { return FromDayNumber(DayNumber() + days); }

  auto operator<=>(const CalendarDate&) const = default;
};

}  // namespace wb
