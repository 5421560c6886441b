#pragma once
// The stage list: the pager of stage buttons beneath it, and the back and settings buttons.
#include "platform/Button.h"
#include "shell/GameScreen.h"

namespace wb {

class ListScreen : public GameScreen {
 public:
  ListScreen() : GameScreen(ScreenId::List) {}
  void SetViews(Button* backButton, Button* settingButton);
  void Escape() override { OnBackButtonClick(); }
  void OnBackButtonClick();
  void OnSettingButtonClick();
};

}  // namespace wb
