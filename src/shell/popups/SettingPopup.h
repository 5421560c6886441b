#pragma once
// Settings: the sound-effect and music switches, each with its level, kept in the preferences
// the sound manager reads; the vibration's switch where the device has one; and the rate button
// where the copy came from a store.
#include "platform/Button.h"
#include "shell/Popup.h"
#include "ui/SpriteSwap.h"
#include "ui/VolumeSlider.h"

namespace wb {

class SettingPopup : public Popup {
 public:
  struct Views {
    SpriteSwap* soundSpriteSwap = nullptr;
    SpriteSwap* bgmSpriteSwap = nullptr;
    Button* soundButton = nullptr;
    Button* bgmButton = nullptr;
    Button* rateButton = nullptr;
    SpriteSwap* hapticSpriteSwap = nullptr;
    Button* hapticButton = nullptr;
    SceneObject* hapticRow = nullptr;  // shown where the device can vibrate
    VolumeSlider* soundSlider = nullptr;
    VolumeSlider* musicSlider = nullptr;
    Button* closeButton = nullptr;
    UiRect* panel = nullptr;  // shorter when there is no rate button
  };
  static constexpr float PANEL_HEIGHT = 780, RATE_HEIGHT = 150, HAPTIC_HEIGHT = 120;
  SettingPopup() : Popup(PopupId::Setting) {}
  void SetViews(const Views& views);

  void OnShowing(const ObjectArray* inData) override;
  void Close() override { OnCloseButtonClick(); }
  void OnSoundButtonClick();
  void OnBgmButtonClick();
  void OnRateButtonClick();
  void OnHapticButtonClick();
  void OnCloseButtonClick();

 private:
  void ShowSwitches();
  Views views_;
};

}  // namespace wb
