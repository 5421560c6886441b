#pragma once
// Settings: the sound-effect and music switches, kept in the preferences the sound manager
// reads, and the rate button where the copy came from a store.
#include "platform/Button.h"
#include "shell/Popup.h"
#include "ui/SpriteSwap.h"

namespace wb {

class SettingPopup : public Popup {
 public:
  struct Views {
    SpriteSwap* soundSpriteSwap = nullptr;
    SpriteSwap* bgmSpriteSwap = nullptr;
    Button* soundButton = nullptr;
    Button* bgmButton = nullptr;
    Button* rateButton = nullptr;
    Button* closeButton = nullptr;
    UiRect* panel = nullptr;  // shorter when there is no rate button
  };
  static constexpr float PANEL_HEIGHT = 600, PANEL_HEIGHT_WITHOUT_RATE = 440;
  SettingPopup() : Popup(PopupId::Setting) {}
  void SetViews(const Views& views);

  void OnShowing(const ObjectArray* inData) override;
  void Close() override { OnCloseButtonClick(); }
  void OnSoundButtonClick();
  void OnBgmButtonClick();
  void OnRateButtonClick();
  void OnCloseButtonClick();

 private:
  void ShowSwitches();
  Views views_;
};

}  // namespace wb
