#pragma once
// Asks whether to leave the game. On the desktop leaving ends the application; a browser
// page cannot close itself, so there it goes back to the title.
#include "platform/Button.h"
#include "shell/Popup.h"

namespace wb {

class QuitPopup : public Popup {
 public:
  QuitPopup() : Popup(PopupId::Quit) {}
  void SetViews(Button* quitButton, Button* closeButton);
  void OnShowing(const ObjectArray* inData) override;
  void Close() override { OnCloseButtonClick(); }
  void OnQuitButtonClick();
  void OnCloseButtonClick();
};

}  // namespace wb
