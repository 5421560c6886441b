#include "scene/ShellScene.h"

#include "scene/StagePopupScene.h"
#include "shell/popups/ClearPopup.h"
#include "shell/popups/CoinPopup.h"
#include "shell/popups/DailyCalendarPopup.h"
#include "shell/popups/DictionaryPopup.h"
#include "shell/popups/GuidePopup.h"
#include "shell/popups/PlayBackPopup.h"
#include "shell/popups/QuitPopup.h"
#include "shell/popups/SettingPopup.h"
#include "shell/popups/StageSelectPopup.h"

namespace wb {

// Later popups draw above earlier ones: the word list opens over the stage start and clear
// popups, settings and coins over the pause.
std::vector<Popup*> BuildPopups(SceneObject& layer) {
  return {&BuildStageSelectPopup(layer), &BuildPlayBackPopup(layer),      &BuildClearPopup(layer),
          &BuildDictionaryPopup(layer),  &BuildSettingPopup(layer),       &BuildGuidePopup(layer),
          &BuildCoinPopup(layer),        &BuildDailyCalendarPopup(layer), &BuildQuitPopup(layer)};
}

}  // namespace wb
