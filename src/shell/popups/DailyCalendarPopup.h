#pragma once
// The calendar of the stages of the day: a month in weeks, each day with the stars of its
// clear; today and the 30 days before it open on a tap, older days and days to come locked
// (a tap says why); the streak; the months before and after while they hold a day to play;
// and today's stage on its own button.
#include <array>
#include <string>

#include "model/CalendarDate.h"
#include "model/DailyCalendar.h"
#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/Text.h"
#include "shell/Popup.h"

namespace wb {

class DailyCalendarPopup : public Popup {
 public:
  static constexpr int MAX_STARS = 3;
  static constexpr const char* NOTE = "오늘과 지난 30일의 낱말을 풀 수 있어요";

  struct DayCell {
    SceneObject* object = nullptr;
    Button* button = nullptr;
    Image* face = nullptr;
    Image* ring = nullptr;  // around today
    Text* number = nullptr;
    std::array<Image*, MAX_STARS> stars{};  // a cleared day's three, earned or not
  };
  struct Views {
    Text* monthText = nullptr;
    Text* streakText = nullptr;
    Text* noteText = nullptr;
    Button* previousButton = nullptr;
    Button* nextButton = nullptr;
    Button* todayButton = nullptr;
    Button* closeButton = nullptr;
    std::array<DayCell, 42> cells{};
  };

  /// How a day's cell looks.
  enum class Look { Empty, Locked, Open, Begun, Cleared };
  static Look LookOf(DailyCalendar::Access access, bool cleared, bool begun);

  DailyCalendarPopup() : Popup(PopupId::DailyCalendar) {}
  void SetViews(const Views& views);

  void OnShowing(const ObjectArray* inData) override;
  void Close() override { OnCloseButtonClick(); }
  void OnDayClick(int cell);
  void OnTodayButtonClick();
  void OnPreviousButtonClick() { TurnMonth(-1); }
  void OnNextButtonClick() { TurnMonth(1); }
  void OnCloseButtonClick();
  /// Opens a day tapped before its stage could be made, once it can; notices midnight.
  void Update(float deltaTime) override;

  const CalendarDate& ShownMonth() const { return month_; }

 private:
  void TurnMonth(int step);
  void Refresh();
  void PlayDay(const CalendarDate& date);
  Views views_;
  CalendarDate today_;
  CalendarDate month_;  // the first of the month shown
  std::optional<CalendarDate> waiting_;
  float sinceDateCheck_ = 0;
};

}  // namespace wb
