#pragma once
// What the player is told when the game cannot keep their progress: a save file is there but
// cannot be read, so it is left alone and nothing is saved over it in this run. Said once a
// game (the flag is the running game's, see EngineServices), however many files it concerns.
#include <string>

namespace wb {

class SaveNotice {
 public:
  static constexpr const char* CANNOT_SAVE = "저장 파일을 읽을 수 없어 저장하지 않아요";
  static constexpr const char* ANOTHER_GAME = "다른 창에서 게임 중이라 저장하지 않아요";

  /// Logs why as a warning and, the first time in this run, shows the toast.
  static void SavesCannotBeKept(const std::string& why);
  /// Another game holds the data folder: one line saying so, and the toast.
  static void AnotherGameWrites(const std::string& folder);
  /// Tells the player again within the running game (tests of the notice).
  static void Reset();
};

}  // namespace wb
