#pragma once
// The stage list. First version: where the player stands and a button to play on; the paged
// list with stars and trophies comes with the shell.
#include "platform/Button.h"
#include "platform/Text.h"
#include "shell/GameScreen.h"

namespace wb {

class ListScreen : public GameScreen {
 public:
  ListScreen() : GameScreen(ScreenId::List) {}
  void SetViews(Text* progressText, Button* playButton, Button* backButton);
  void OnRewind(const ObjectArray* objects) override;
  void Escape() override { OnBackButtonClick(); }
  void OnPlayButtonClick();
  void OnBackButtonClick();

 private:
  Text* progressText_ = nullptr;
};

}  // namespace wb
