/*
 * Opens a day's stage through the running game's DailyController and puts together the Korean
 * lines on days and streaks, which depend on nothing but their arguments.
 */
#include "shell/DailyEntry.h"

#include "persistence/DailyController.h"
#include "shell/GameMgr.h"
#include "shell/Navigation.h"

namespace wb {

DailyController* DailyEntry::Controller() {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  return game ? game->Daily() : nullptr;
}

bool DailyEntry::Play(const CalendarDate& date) {
  DailyController* daily = Controller();
  // The stage must be open before the screen changes. On failure the player stays where they are,
  // and the caller learns of it from the false result.
  if (!daily || !daily->Open(date)) return false;
  nav::ShowScreen(ScreenId::Play);
  return true;
}

std::string DailyEntry::MenuNote(int streak, bool todayCleared, bool bankReady) {
  if (!bankReady) return "낱말을 불러오고 있어요";
  if (todayCleared) return "오늘 풀었어요 · 연속 " + std::to_string(streak) + "일";
  if (streak > 0) return "연속 " + std::to_string(streak) + "일째예요 · 오늘도 풀어 봐요";
  return "날마다 새 낱말이 열려요";
}

std::string DailyEntry::StreakLine(int streak, bool todayCleared) {
  if (streak == 0) return "오늘 풀면 연속 기록이 시작돼요";
  if (todayCleared) return "연속 " + std::to_string(streak) + "일째 풀었어요";
  // Today is not yet counted in the streak here: with 4 the line says 4 days now and 5 after
  // today's stage.
  return "연속 " + std::to_string(streak) + "일째예요. 오늘도 풀면 " + std::to_string(streak + 1) + "일이 돼요";
}

std::string DailyEntry::MonthTitle(const CalendarDate& month) {
  return std::to_string(month.year) + "년 " + std::to_string(month.month) + "월";
}

std::string DailyEntry::DayTitle(const CalendarDate& date, const CalendarDate& today) {
  if (date == today) return "오늘의 낱말";
  return std::to_string(date.month) + "월 " + std::to_string(date.day) + "일의 낱말";
}

}  // namespace wb
