#include "shell/popups/SettingPopup.h"

#include "audio/SoundMgr.h"
#include "platform/SceneObject.h"
#include "platform/Graphic.h"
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
}

void SettingPopup::ShowSwitches() {
  SoundMgr* sounds = Sounds();
  if (!sounds) return;
  ShowSwitch(views_.soundSpriteSwap, sounds->IsSoundOn());
  ShowSwitch(views_.bgmSpriteSwap, sounds->IsMusicON());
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
  if (SoundMgr* sounds = Sounds()) sounds->SetSoundOn(!sounds->IsSoundOn());
  ShowSwitches();
}

void SettingPopup::OnBgmButtonClick() {
  SoundMgr::Play("button1");
  // The toggle also pauses or resumes the music.
  if (SoundMgr* sounds = Sounds()) sounds->ToggleMusic();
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
