#include "model/CalendarDate.h"

#include <cstdio>

namespace wb {
namespace {

// Days from the civil calendar and back, by eras of 400 years (which repeat exactly), so no
// table and no library call shapes the result.
constexpr int DAYS_TO_EPOCH = 719468;  // from 0000-03-01 to 1970-01-01

int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

bool ReadDigits(std::string_view text, int& value) {
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

bool CalendarDate::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CalendarDate::DaysInMonth(int year, int month) {
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text, std::string* problem) {
  auto fail = [&](const std::string& why) -> std::optional<CalendarDate> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  CalendarDate date;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ReadDigits(text.substr(0, 4), date.year) ||
      !ReadDigits(text.substr(5, 2), date.month) || !ReadDigits(text.substr(8, 2), date.day))
    return fail("'" + std::string(text) + "' is not a date written YYYY-MM-DD");
  if (date.year < FIRST_YEAR || date.year > LAST_YEAR)
    return fail("'" + std::string(text) + "' lies outside the years " + std::to_string(FIRST_YEAR) + " to " +
                std::to_string(LAST_YEAR));
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysInMonth(date.year, date.month))
    return fail("'" + std::string(text) + "' is not a day of the calendar");
  return date;
}

int CalendarDate::DayNumber() const {
  int y = month <= 2 ? year - 1 : year;
  int era = FloorDiv(y, 400);
  int yearOfEra = y - era * 400;
  int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - DAYS_TO_EPOCH;
}

CalendarDate CalendarDate::FromDayNumber(int number) {
  int z = number + DAYS_TO_EPOCH;
  int era = FloorDiv(z, 146097);
  int dayOfEra = z - era * 146097;
  int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int shiftedMonth = (5 * dayOfYear + 2) / 153;
  CalendarDate date;
  date.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  date.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

int CalendarDate::Weekday() const {
  // 1970-01-01 was a Thursday.
  int days = DayNumber() + 3;
  return days - FloorDiv(days, 7) * 7;
}

std::string CalendarDate::ToString() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

}  // namespace wb
