#pragma once
// The popups the stage play opens: the clear (stars and coins, then the next stage or the
// list), the pause (go on, restart or the list) and the settings. First versions: the
// celebration, the word list and the sound switches come with the popup work of the shell.
#include <array>

#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "shell/Popup.h"

namespace wb {

class ClearPopup : public Popup {
 public:
  ClearPopup() : Popup(PopupId::Clear) {}
  void SetViews(std::array<Image*, 3> stars, Text* coinText, Button* nextButton, Button* listButton);
  void OnShowing(const ObjectArray* inData) override;
  /// The back key does nothing while the clear is shown.
  void Close() override {}
  void OnNextButtonClick();
  void OnListButtonClick();

 private:
  std::array<Image*, 3> stars_{};
  Text* coinText_ = nullptr;
};

class PlayBackPopup : public Popup {
 public:
  PlayBackPopup() : Popup(PopupId::PlayBack) {}
  void SetViews(Button* continueButton, Button* restartButton, Button* listButton);
  void OnShowing(const ObjectArray* inData) override;
  void Close() override { OnContinueButtonClick(); }
  void OnContinueButtonClick();
  void OnRestartButtonClick();
  void OnListButtonClick();
};

class SettingPopup : public Popup {
 public:
  SettingPopup() : Popup(PopupId::Setting) {}
  void SetViews(Button* closeButton);
  void OnShowing(const ObjectArray* inData) override;
  void Close() override { OnCloseButtonClick(); }
  void OnCloseButtonClick();
};

}  // namespace wb
