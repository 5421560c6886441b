// The calendar of the stages of the day.
#include <string>

#include "scene/PopupFrame.h"
#include "scene/StagePopupScene.h"
#include "shell/popups/DailyCalendarPopup.h"

namespace wb {

using namespace build;

namespace {
constexpr Vec2 PANEL_SIZE{660, 1160};
constexpr float CELL_STEP_X = 86, CELL_STEP_Y = 92;
constexpr Vec2 CELL_SIZE{80, 86};
constexpr float FIRST_ROW_FROM_TOP = 360;
constexpr Color SUNDAY = Color::Hex(0xE2608A);
constexpr Color SATURDAY = Color::Hex(0x5B8DEF);

DailyCalendarPopup::DayCell DayCell(SceneObject& grid, int i) {
  const int column = i % 7, row = i / 7;
  DailyCalendarPopup::DayCell cell;
  SceneObject& o = Centered(grid, "Day" + std::to_string(i), {0.5f, 1},
                            {(column - 3) * CELL_STEP_X, -(row * CELL_STEP_Y) - CELL_SIZE.y / 2}, CELL_SIZE);
  cell.object = &o;
  cell.face = &Panel(Fill(o, "Face"), Color::Clear(), 20);
  cell.button = &cell.face->Object().AddComponent<Button>();
  Image& ring = Panel(Centered(o, "Today", {0.5f, 0.5f}, {0, 0}, CELL_SIZE + Vec2{6, 6}), theme::ACCENT, 22);
  ring.SetOutline(4);
  ring.SetTakesHits(false);
  cell.ring = &ring;
  cell.number = &Label(Centered(o, "Number", {0.5f, 1}, {0, -28}, {76, 44}), "1", 32, theme::INK,
                       TextAlign::MiddleCenter, FontWeight::Bold);
  for (int s = 0; s < DailyCalendarPopup::MAX_STARS; ++s) {
    SceneObject& star = Centered(o, "Star" + std::to_string(s), {0.5f, 0}, {(s - 1) * 22.f, 18}, {22, 22});
    Image& picture = Picture(star, "Icons/star");
    picture.SetTakesHits(false);
    cell.stars[s] = &picture;
  }
  return cell;
}
}  // namespace

DailyCalendarPopup& BuildDailyCalendarPopup(SceneObject& layer) {
  PopupParts parts;
  auto& popup = PopupFrame<DailyCalendarPopup>(layer, "DailyCalendarPopup", PANEL_SIZE, "오늘의 낱말", true, parts);
  SceneObject& panel = *parts.panel;
  DailyCalendarPopup::Views views;
  views.closeButton = parts.close;

  SceneObject& streak = Centered(panel, "Streak", {0.5f, 1}, {0, -136}, {580, 64});
  Panel(streak, Color::Hex(0xFFF3E4), 32).SetTakesHits(false);
  views.streakText =
      &Label(Fill(streak, "Text"), "", 29, theme::ACCENT_DARK, TextAlign::MiddleCenter, FontWeight::Bold);

  SceneObject& month = Centered(panel, "Month", {0.5f, 1}, {0, -222}, {580, 80});
  views.previousButton = &IconButton(month, "PreviousMonth", {0, 0.5f}, {44, 0}, "Icons/back", 72);
  views.nextButton = &IconButton(month, "NextMonth", {1, 0.5f}, {-44, 0}, "Icons/next", 72);
  views.monthText = &Label(Fill(month, "Text"), "", 40, theme::INK, TextAlign::MiddleCenter, FontWeight::Bold);

  const char* weekdays[] = {"일", "월", "화", "수", "목", "금", "토"};
  for (int d = 0; d < 7; ++d) {
    Color color = d == 0 ? SUNDAY : d == 6 ? SATURDAY : theme::INK_SOFT;
    Label(Centered(panel, std::string("Weekday") + std::to_string(d), {0.5f, 1}, {(d - 3) * CELL_STEP_X, -296},
                   {CELL_SIZE.x, 44}),
          weekdays[d], 27, color, TextAlign::MiddleCenter, FontWeight::Bold);
  }
  SceneObject& grid = Node(panel, "Days", {0.5f, 1}, {0, -FIRST_ROW_FROM_TOP + 30}, {7 * CELL_STEP_X, 6 * CELL_STEP_Y});
  for (int i = 0; i < static_cast<int>(views.cells.size()); ++i) views.cells[i] = DayCell(grid, i);

  views.noteText = &Label(Centered(panel, "Note", {0.5f, 0}, {0, 216}, {600, 50}), DailyCalendarPopup::NOTE, 27,
                          theme::INK_SOFT, TextAlign::MiddleCenter);
  views.todayButton =
      &TextButton(panel, "Today", {0.5f, 0}, {0, 78}, {400, 96}, "오늘의 낱말 풀기", theme::ACCENT, Color::White());
  popup.SetViews(views);
  return popup;
}

}  // namespace wb
