#pragma once
// The pause popup the play opens on the back button: go on playing, start the stage again,
// or leave for the stage list.
#include "platform/Button.h"
#include "platform/Text.h"
#include "shell/Popup.h"

namespace wb {

class PlayBackPopup : public Popup {
 public:
  PlayBackPopup() : Popup(PopupId::PlayBack) {}
  void SetViews(Text* stageText, Button* closeButton, Button* restartButton, Button* goListButton);
  void OnShowing(const ObjectArray* inData) override;
  void Close() override { OnCloseButtonClick(); }
  void OnRestartButtonClick();
  void OnGoListButtonClick();
  void OnCloseButtonClick();

 private:
  Text* stageText_ = nullptr;
};

}  // namespace wb
