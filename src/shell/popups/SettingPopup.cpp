#include "shell/popups/SettingPopup.h"

#include "audio/SoundMgr.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "shell/AppInfo.h"

namespace wb {
namespace {
constexpr const char* SOUND_KEY = "SoundPreference";
constexpr const char* MUSIC_KEY = "MusicPreference";
bool On(const char* key) { return Prefs::GetInt(key, 1) == 1; }
void Flip(const char* key) { Prefs::SetInt(key, On(key) ? 0 : 1); }
void ShowSwitch(Image* image, bool on) {
  if (image) image->SetPicture(on ? "Icons/switch_on" : "Icons/switch_off");
}
}  // namespace

void SettingPopup::SetViews(const Views& views) {
  views_ = views;
  if (views.soundButton) views.soundButton->AddListener([this] { OnSoundButtonClick(); });
  if (views.bgmButton) views.bgmButton->AddListener([this] { OnBgmButtonClick(); });
  if (views.rateButton) views.rateButton->AddListener([this] { OnRateButtonClick(); });
  if (views.closeButton) views.closeButton->AddListener([this] { OnCloseButtonClick(); });
}

void SettingPopup::ShowSwitches() {
  ShowSwitch(views_.soundSwitch, On(SOUND_KEY));
  ShowSwitch(views_.bgmSwitch, On(MUSIC_KEY));
}

void SettingPopup::OnShowing(const ObjectArray*) {
  ShowSwitches();
  // A rate button that opens nothing is worse than none.
  AppInfo* info = MonoSingleton<AppInfo>::Instance();
  bool canRate = info && info->CanRate();
  if (views_.rateButton) views_.rateButton->Object().SetActive(canRate);
  if (views_.panel) views_.panel->SetSize({views_.panel->Width(), canRate ? PANEL_HEIGHT : PANEL_HEIGHT_WITHOUT_RATE});
  SoundMgr::Play("popupOpen");
}

void SettingPopup::OnSoundButtonClick() {
  SoundMgr::Play("button1");
  Flip(SOUND_KEY);
  ShowSwitches();
}

void SettingPopup::OnBgmButtonClick() {
  SoundMgr::Play("button1");
  Flip(MUSIC_KEY);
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
