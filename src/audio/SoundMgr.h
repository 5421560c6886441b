#pragma once
// Plays the game's sound effects by slot name. The clips and the music arrive with the sound
// issue; until then a played slot is recorded (tests read it) and logged quietly.
#include <string>
#include <vector>

#include "shell/MonoSingleton.h"

namespace wb {

class SoundMgr : public MonoSingleton<SoundMgr> {
 public:
  void Wake() override { SetInstance(); }
  void Initialize() {}
  void PlayOneShot(const std::string& slot);

  /// Every slot played since the last ClearPlayed (tests).
  static const std::vector<std::string>& Played();
  static void ClearPlayed();
  /// Plays through the instance if there is one.
  static void Play(const std::string& slot);
};

}  // namespace wb
