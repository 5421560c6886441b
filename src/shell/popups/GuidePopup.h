#pragma once
// How the game is played, in a few illustrated sections, and a way to play the tutorial
// stage again.
#include "platform/Button.h"
#include "platform/DelayedCalls.h"
#include "shell/Popup.h"

namespace wb {

class GuidePopup : public Popup {
 public:
  GuidePopup() : Popup(PopupId::Guide) {}
  void SetViews(Button* tutorialButton, Button* closeButton);
  void OnShowing(const ObjectArray* inData) override;
  void Close() override { OnCloseButtonClick(); }
  void OnCloseButtonClick();
  /// Closes the guide, then plays the first stage with its tutorial again.
  void OnTutorialButtonClick();

 private:
  DelayedCall tutorialCall_;
};

}  // namespace wb
