#include "shell/popups/DailyCalendarPopup.h"

#include "audio/SoundMgr.h"
#include "persistence/DailyController.h"
#include "platform/Toast.h"
#include "shell/DailyEntry.h"

namespace wb {
namespace {

constexpr Color OPEN_FACE = Color::Hex(0xFFF3E4);
constexpr Color BEGUN_FACE = Color::Hex(0xFFE2C2);
constexpr Color CLEARED_FACE = Color::Hex(0xD9F1EB);
constexpr Color NUMBER = Color::Hex(0x3B2F2A);
constexpr Color LOCKED_NUMBER = Color::Hex(0xC9BCB2);

}  // namespace

DailyCalendarPopup::Look DailyCalendarPopup::LookOf(DailyCalendar::Access access, bool cleared, bool begun) {
  // A day cleared keeps its stars in sight after it is locked.
  if (cleared) return Look::Cleared;
  if (access != DailyCalendar::Access::Playable) return Look::Locked;
  return begun ? Look::Begun : Look::Open;
}

void DailyCalendarPopup::SetViews(const Views& views) {
  views_ = views;
  auto bind = [](Button* button, auto handler) {
    if (button) button->AddListener(handler);
  };
  bind(views.previousButton, [this] { OnPreviousButtonClick(); });
  bind(views.nextButton, [this] { OnNextButtonClick(); });
  bind(views.todayButton, [this] { OnTodayButtonClick(); });
  bind(views.closeButton, [this] { OnCloseButtonClick(); });
  for (int i = 0; i < static_cast<int>(views.cells.size()); ++i)
    bind(views.cells[i].button, [this, i] { OnDayClick(i); });
}

void DailyCalendarPopup::OnShowing(const ObjectArray*) {
  SoundMgr::Play("popupOpen");
  DailyController* daily = DailyEntry::Controller();
  today_ = daily ? daily->Today() : CalendarDate{};
  month_ = DailyCalendar::MonthOf(today_);
  waiting_.reset();
  Refresh();
}

void DailyCalendarPopup::TurnMonth(int step) {
  const CalendarDate to = DailyCalendar::MonthOf(month_, step);
  if (!DailyCalendar::MonthHoldsPlayableDay(to, today_)) return;
  SoundMgr::Play("button1");
  month_ = to;
  Refresh();
}

void DailyCalendarPopup::Refresh() {
  DailyController* daily = DailyEntry::Controller();
  if (!daily) return;
  if (views_.monthText) views_.monthText->SetText(DailyEntry::MonthTitle(month_));
  if (views_.streakText)
    views_.streakText->SetText(DailyEntry::StreakLine(daily->Streak(), daily->ProgressOf(today_).completed));
  if (views_.noteText) views_.noteText->SetText(waiting_ ? DailyEntry::WAITING : NOTE);
  for (auto [button, step] : {std::pair{views_.previousButton, -1}, std::pair{views_.nextButton, 1}})
    if (button)
      button->Object().SetActive(DailyCalendar::MonthHoldsPlayableDay(DailyCalendar::MonthOf(month_, step), today_));

  const auto days = DailyCalendar::Cells(month_.year, month_.month);
  for (std::size_t i = 0; i < days.size(); ++i) {
    const DayCell& cell = views_.cells[i];
    if (!cell.object) continue;
    cell.object->SetActive(days[i] != 0);
    if (days[i] == 0) continue;
    const CalendarDate date{month_.year, month_.month, days[i]};
    const ProgressData progress = daily->ProgressOf(date);
    const Look look = LookOf(DailyCalendar::AccessOf(date, today_), progress.completed, daily->HasSnapshot(date));
    if (cell.face) {
      cell.face->SetColor(look == Look::Cleared ? CLEARED_FACE
                          : look == Look::Begun ? BEGUN_FACE
                          : look == Look::Open  ? OPEN_FACE
                                                : Color::Clear());
    }
    if (cell.ring) cell.ring->Object().SetActive(date == today_);
    if (cell.number) {
      cell.number->SetText(std::to_string(days[i]));
      cell.number->SetColor(look == Look::Locked ? LOCKED_NUMBER : NUMBER);
    }
    for (int s = 0; s < MAX_STARS; ++s) {
      if (!cell.stars[s]) continue;
      cell.stars[s]->Object().SetActive(progress.completed);
      cell.stars[s]->SetPicture(s < progress.star ? "Icons/star" : "Icons/star_empty");
    }
  }
}

void DailyCalendarPopup::OnDayClick(int i) {
  const auto days = DailyCalendar::Cells(month_.year, month_.month);
  if (i < 0 || i >= static_cast<int>(days.size()) || days[static_cast<std::size_t>(i)] == 0) return;
  const CalendarDate date{month_.year, month_.month, days[static_cast<std::size_t>(i)]};
  switch (DailyCalendar::AccessOf(date, today_)) {
    case DailyCalendar::Access::TooOld: Toast::Show(DailyEntry::TOO_OLD); return;
    case DailyCalendar::Access::NotYet: Toast::Show(DailyEntry::NOT_YET); return;
    case DailyCalendar::Access::Playable: PlayDay(date); return;
  }
}

void DailyCalendarPopup::OnTodayButtonClick() { PlayDay(today_); }

void DailyCalendarPopup::PlayDay(const CalendarDate& date) {
  if (IsClosing()) return;
  if (!DailyController::BankAvailable()) {
    // The bank is still on its way (the browser fetches it after the first frame): the day
    // opens as soon as it is here.
    waiting_ = date;
    Refresh();
    return;
  }
  SoundMgr::Play("button1");
  HideWith(nullptr);
  if (!DailyEntry::Play(date)) Toast::Show(DailyEntry::NO_STAGE);
}

void DailyCalendarPopup::Update(float deltaTime) {
  // Midnight with the calendar open: yesterday becomes a past day, the streak is counted anew.
  sinceDateCheck_ += deltaTime;
  if (DailyController* daily = DailyEntry::Controller(); daily && IsShowing() && sinceDateCheck_ >= 1.f) {
    sinceDateCheck_ = 0;
    if (daily->Today() != today_) {
      if (month_ == DailyCalendar::MonthOf(today_)) month_ = DailyCalendar::MonthOf(daily->Today());
      today_ = daily->Today();
      Refresh();
    }
  }
  if (!waiting_ || !DailyController::BankAvailable()) return;
  const CalendarDate date = *waiting_;
  waiting_.reset();
  PlayDay(date);
}

void DailyCalendarPopup::OnCloseButtonClick() {
  SoundMgr::Play("button1");
  waiting_.reset();
  HideWith(nullptr);
}

}  // namespace wb
