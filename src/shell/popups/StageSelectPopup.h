#pragma once
// The stage start popup, for every stage but the first: a new start with the choice of the
// easy mode, or, when the stage was left unfinished, going on or starting anew. Stages
// already passed also offer their word list. Answers "start" or "close" to the stage list.
#include <string>

#include "platform/Button.h"
#include "platform/Text.h"
#include "shell/Popup.h"

namespace wb {

class StageSelectPopup : public Popup {
 public:
  struct Views {
    Text* stageText = nullptr;
    Text* currentModeText = nullptr;
    SceneObject* checkModeObj = nullptr;    // shown while the easy mode is on
    SceneObject* uncheckModeObj = nullptr;  // shown while it is off
    SceneObject* page1 = nullptr;           // the new start
    SceneObject* page2 = nullptr;           // going on with the unfinished play
    SceneObject* dictionaryButton = nullptr;
    Button* startButton = nullptr;
    Button* continueButton = nullptr;
    Button* newPlayButton = nullptr;
    Button* checkModeButton = nullptr;
    Button* unCheckModeButton = nullptr;
    Button* closeButton = nullptr;
  };

  StageSelectPopup() : Popup(PopupId::StageSelect) {}
  void SetViews(const Views& views);

  /// What the continue page says of the unfinished play's mode.
  static std::string ModeText(bool easyMode);

  void OnShowing(const ObjectArray* inData) override;
  void Close() override { OnCloseButtonClick(); }
  void OnStartButtonClick();
  void OnContinueButtonClick();
  void OnNewPlayButtonClick();
  void OnCheckModeButtonClick();
  void OnUnCheckModeButtonClick();
  void OnGameModeChanged();
  void OnDictionaryButtonClick();
  void OnCloseButtonClick();

 private:
  Views views_;
};

}  // namespace wb
