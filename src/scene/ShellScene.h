#pragma once
// The screens around the play screen and every popup, at the 720 x 1280 reference layout.
#include <vector>

#include "platform/SceneObject.h"

namespace wb {

class Popup;
class TitleScreen;
class MainScreen;
class ListScreen;
class TrophyScreen;

TitleScreen& BuildTitleScreen(SceneObject& screens);
MainScreen& BuildMainScreen(SceneObject& screens);
TrophyScreen& BuildTrophyScreen(SceneObject& screens);
ListScreen& BuildListScreen(SceneObject& screens);
/// Every popup, in their drawing order (later above).
std::vector<Popup*> BuildPopups(SceneObject& popupLayer);

}  // namespace wb
