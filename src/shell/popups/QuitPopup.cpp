#include "shell/popups/QuitPopup.h"

#include "audio/SoundMgr.h"
#include "platform/Host.h"
#include "shell/ScreenMgr.h"

namespace wb {

void QuitPopup::SetViews(Button* quitButton, Button* closeButton) {
  if (quitButton) quitButton->AddListener([this] { OnQuitButtonClick(); });
  if (closeButton) closeButton->AddListener([this] { OnCloseButtonClick(); });
}

void QuitPopup::OnShowing(const ObjectArray*) { SoundMgr::Play("popupOpen"); }

void QuitPopup::OnQuitButtonClick() {
  if (Device::CanQuit()) {
    // The application's quit writes what there is to write.
    Device::Quit();
    return;
  }
  HideWith(nullptr);
  if (ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance())
    screens->ShowScreenById(ScreenId::Title, true, nullptr, true, ScreenMgr::FADE_TIME);
}

void QuitPopup::OnCloseButtonClick() {
  SoundMgr::Play("button1");
  HideWith(nullptr);
}

}  // namespace wb
