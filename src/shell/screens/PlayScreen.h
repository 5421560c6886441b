#pragma once
// The play screen: hosts the stage play; the back key goes to the play's back button, and the
// coin balance at the top opens the coin popup.
#include "shell/GameScreen.h"

namespace wb {

class GameController;

class PlayScreen : public GameScreen {
 public:
  PlayScreen() : GameScreen(ScreenId::Play) {}
  void SetGameController(GameController* controller) { gameController_ = controller; }
  GameController* Controller() const { return gameController_; }
  void Escape() override;
  void OnCoinButtonClick();

 private:
  GameController* gameController_ = nullptr;
};

}  // namespace wb
