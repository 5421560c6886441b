#pragma once
// The first screen: the game's name in letter blocks dropping in, then a pulsing "tap to
// start". A tap anywhere leads to the main menu; a tap during the opening skips it.
#include "platform/Button.h"
#include "platform/Tween.h"
#include "shell/GameScreen.h"

namespace wb {

class TitleScreen : public GameScreen {
 public:
  static constexpr float PULSE_SCALE = 1.2f;
  static constexpr float PULSE_SECONDS = 0.8f;

  TitleScreen() : GameScreen(ScreenId::Title) {}
  void SetViews(Button* tapArea, UiRect* clickTransform);

  void OnScreenClick();
  /// The opening has ended (or was skipped): the prompt pulses and the music starts.
  void OnEndAnimation();
  void OnDisable() override;

  bool EndAnimationTrigger() const { return endAnimationTrigger_; }
  bool Pulsing() const { return clickTween_.IsActive(); }

 private:
  UiRect* clickTransform_ = nullptr;
  Tween clickTween_;
  bool endAnimationTrigger_ = false;
};

}  // namespace wb
