#pragma once

namespace wb {

enum class PopupId : int {
  Empty = 0,
  StageSelect = 1,
  Clear = 2,
  Dictionary = 3,
  Setting = 4,
  Guide = 5,
  CoinReward = 6,
  PlayBack = 7,
  Quit = 8,
  DailyCalendar = 9
};

const char* PopupIdName(PopupId id);

}  // namespace wb
