#include <gtest/gtest.h>

#include "model/CalendarDate.h"

namespace wb {
namespace {

TEST(CalendarDate, ReadsOnlyDaysOfTheCalendarWrittenYYYYMMDD) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"2027-01-03", true},  {"2024-02-29", true},      {"2000-02-29", true},  {"1970-01-01", true},
      {"9999-12-31", true},  {"2027-02-29", false},     {"1900-02-29", false}, {"2027-04-31", false},
      {"2027-13-01", false}, {"2027-00-10", false},     {"2027-01-00", false}, {"1969-12-31", false},
      {"2027-1-3", false},   {"27-01-03", false},       {"2027/01/03", false}, {"2027-01-03 ", false},
      {"", false},           {"２０２７-01-03", false}, {"-027-01-03", false}, {"2027-01-0x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    auto date = CalendarDate::Parse(c.text, &problem);
    EXPECT_EQ(date.has_value(), c.valid);
    if (date) EXPECT_EQ(date->ToString(), c.text);
    else EXPECT_NE(problem.find(c.text), std::string::npos) << "the message names what was given: " << problem;
  }
}

TEST(CalendarDate, DayNumbersCountFromTheEpochAndGoBack) {
  struct Case {
    CalendarDate date;
    int number;
    int weekday;  // 0 Monday
  };
  const Case cases[] = {
      {{1970, 1, 1}, 0, 3},     {{1970, 3, 1}, 59, 6},    {{2000, 2, 29}, 11016, 1},
      {{2000, 3, 1}, 11017, 2}, {{2027, 1, 3}, 20821, 6}, {{2027, 1, 4}, 20822, 0},
      {{1969, 12, 31}, -1, 2},  {{2100, 3, 1}, 47541, 0}, {{9999, 12, 31}, 2932896, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date.ToString());
    EXPECT_EQ(c.date.DayNumber(), c.number);
    EXPECT_EQ(CalendarDate::FromDayNumber(c.number), c.date);
    EXPECT_EQ(c.date.Weekday(), c.weekday);
  }
  // Every day of four centuries back and forth, one after another.
  CalendarDate date{1970, 1, 1};
  for (int n = 0; n < 146097; ++n) {
    ASSERT_EQ(date.DayNumber(), n) << date.ToString();
    CalendarDate next = date.day < CalendarDate::DaysInMonth(date.year, date.month)
                            ? CalendarDate{date.year, date.month, date.day + 1}
                        : date.month < 12 ? CalendarDate{date.year, date.month + 1, 1}
                                          : CalendarDate{date.year + 1, 1, 1};
    ASSERT_EQ(date.PlusDays(1), next);
    date = next;
  }
}

}  // namespace
}  // namespace wb
