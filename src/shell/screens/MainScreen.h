#pragma once
// The main menu: the player's level and the trophy of their progress, the way to the stage
// list and the trophy room, the guide, settings and coin popups, and the quit question on
// the back button.
#include <string>

#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/Text.h"
#include "shell/GameScreen.h"

namespace wb {

class MainScreen : public GameScreen {
 public:
  struct Views {
    Text* levelText = nullptr;
    RawImage* trophyImage = nullptr;
    Text* coinText = nullptr;  // the balance on the coin button
    Button* playButton = nullptr;
    Button* guideButton = nullptr;
    Button* trophyButton = nullptr;
    Button* settingButton = nullptr;
    Button* coinButton = nullptr;
    Button* backButton = nullptr;
  };

  MainScreen() : GameScreen(ScreenId::Main) {}
  void SetViews(const Views& views);

  /// The number of the highest open stage as the player counts.
  static int Level(int lastUnlockStage, int stageCount);
  /// The trophy picture shown beside a level: one more trophy every 16 levels.
  static std::string TrophyPictureForLevel(int level);

  void OnRewind(const ObjectArray* objects) override;
  void Escape() override { OnBackButtonClick(); }
  void OnBackButtonClick();
  void OnPlayButtonClick();
  void OnGuideButtonClick();
  void OnTrophyButtonClick();
  void OnSettingButtonClick();
  void OnCoinButtonClick();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowCoins(int coins);
  Views views_;
  int coinListener_ = 0;
};

}  // namespace wb
