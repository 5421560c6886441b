#pragma once
// The popups of a stage and the popups of the menus, each with its frame and content.
#include "platform/SceneObject.h"

namespace wb {

class StageSelectPopup;
class PlayBackPopup;
class ClearPopup;
class DictionaryPopup;
class SettingPopup;
class GuidePopup;
class QuitPopup;
class CoinPopup;
class DailyCalendarPopup;

StageSelectPopup& BuildStageSelectPopup(SceneObject& layer);
PlayBackPopup& BuildPlayBackPopup(SceneObject& layer);
ClearPopup& BuildClearPopup(SceneObject& layer);
DictionaryPopup& BuildDictionaryPopup(SceneObject& layer);

SettingPopup& BuildSettingPopup(SceneObject& layer);
GuidePopup& BuildGuidePopup(SceneObject& layer);
QuitPopup& BuildQuitPopup(SceneObject& layer);
CoinPopup& BuildCoinPopup(SceneObject& layer);
DailyCalendarPopup& BuildDailyCalendarPopup(SceneObject& layer);

}  // namespace wb
