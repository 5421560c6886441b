#pragma once
// The first screen: the game's name in letter blocks and a pulsing "tap to start".
#include "platform/Button.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "shell/GameScreen.h"

namespace wb {

class TitleScreen : public GameScreen {
 public:
  TitleScreen() : GameScreen(ScreenId::Title) {}
  void SetViews(Button* tapArea, UiRect* clickTransform);

  void OnRewind(const ObjectArray* objects) override;
  void OnDisable() override;
  void OnTapClick();

 private:
  Button* tapArea_ = nullptr;
  UiRect* clickTransform_ = nullptr;
  Tween clickTween_;
};

}  // namespace wb
