#include "shell/Navigation.h"

#include "audio/SoundMgr.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"

namespace wb::nav {

void ShowScreen(ScreenId id) {
  SoundMgr::Play("button1");
  if (ScreenMgr* screens = MonoSingleton<ScreenMgr>::Instance())
    screens->ShowScreenById(id, true, nullptr, true, ScreenMgr::FADE_TIME);
}

void ShowPopup(PopupId id) {
  if (PopupMgr* popups = MonoSingleton<PopupMgr>::Instance()) popups->Show(id);
}

}  // namespace wb::nav
