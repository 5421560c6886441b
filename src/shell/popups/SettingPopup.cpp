#include "shell/popups/SettingPopup.h"

#include "audio/SoundMgr.h"
#include "platform/Graphic.h"
#include "platform/Host.h"
#include "platform/SceneObject.h"
#include "shell/AppInfo.h"

namespace wb {
namespace {
SoundMgr* Sounds() { return MonoSingleton<SoundMgr>::Instance(); }
void ShowSwitch(SpriteSwap* swap, bool on) {
  if (swap) swap->SetSprite(on, false);
}
}  // namespace

void SettingPopup::SetViews(const Views& views) {
  views_ = views;
  if (views.soundButton) views.soundButton->AddListener([this] { OnSoundButtonClick(); });
  if (views.bgmButton) views.bgmButton->AddListener([this] { OnBgmButtonClick(); });
  if (views.rateButton) views.rateButton->AddListener([this] { OnRateButtonClick(); });
  if (views.closeButton) views.closeButton->AddListener([this] { OnCloseButtonClick(); });
  if (views.hapticButton) views.hapticButton->AddListener([this] { OnHapticButtonClick(); });
  // A level follows the finger at once, so the player hears what it sets.
  if (views.soundSlider)
    views.soundSlider->OnValueChanged().Add([](float v) {
      if (SoundMgr* sounds = Sounds()) sounds->SetSoundVolume(v);
    });
  if (views.musicSlider)
    views.musicSlider->OnValueChanged().Add([](float v) {
      if (SoundMgr* sounds = Sounds()) sounds->SetMusicVolume(v);
    });
}

void SettingPopup::ShowSwitches() {
  SoundMgr* sounds = Sounds();
  if (!sounds) return;
  ShowSwitch(views_.soundSpriteSwap, sounds->IsSoundOn());
  ShowSwitch(views_.bgmSpriteSwap, sounds->IsMusicON());
  ShowSwitch(views_.hapticSpriteSwap, sounds->IsHapticOn());
  // A switch turned off keeps its level for when it comes back on.
  if (views_.soundSlider) {
    views_.soundSlider->SetValueWithoutNotify(sounds->SoundVolume());
    views_.soundSlider->SetMuted(!sounds->IsSoundOn());
  }
  if (views_.musicSlider) {
    views_.musicSlider->SetValueWithoutNotify(sounds->MusicVolume());
    views_.musicSlider->SetMuted(!sounds->IsMusicON());
  }
}

void SettingPopup::OnShowing(const ObjectArray*) {
  ShowSwitches();
  // A rate button that opens nothing is worse than none.
  AppInfo* info = MonoSingleton<AppInfo>::Instance();
  bool canRate = info && info->CanRate();
  if (views_.rateButton) views_.rateButton->Object().SetActive(canRate);
  const bool canVibrate = Device::CanVibrate();
  if (views_.hapticRow) views_.hapticRow->SetActive(canVibrate);
  if (views_.panel)
    views_.panel->SetSize(
        {views_.panel->Width(), PANEL_HEIGHT - (canRate ? 0 : RATE_HEIGHT) - (canVibrate ? 0 : HAPTIC_HEIGHT)});
  SoundMgr::Play("popupOpen");
}

void SettingPopup::OnSoundButtonClick() {
  SoundMgr::Play("button1");
  if (SoundMgr* sounds = Sounds()) sounds->SetSoundOn(!sounds->IsSoundOn());
  ShowSwitches();
}

void SettingPopup::OnBgmButtonClick() {
  SoundMgr::Play("button1");
  // The toggle also pauses or resumes the music.
  if (SoundMgr* sounds = Sounds()) sounds->ToggleMusic();
  ShowSwitches();
}

void SettingPopup::OnHapticButtonClick() {
  SoundMgr::Play("button1");
  if (SoundMgr* sounds = Sounds()) sounds->SetHapticOn(!sounds->IsHapticOn());
  ShowSwitches();
}

void SettingPopup::OnRateButtonClick() {
  SoundMgr::Play("button1");
  if (AppInfo* info = MonoSingleton<AppInfo>::Instance()) info->RateApp();
}

void SettingPopup::OnCloseButtonClick() {
  SoundMgr::Play("button1");
  HideWith(nullptr);
}

}  // namespace wb
