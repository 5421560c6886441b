#pragma once
// The popups over the screens, and the stage list screen.
#include <vector>

#include "platform/SceneObject.h"

namespace wb {

class Popup;
class ListScreen;

std::vector<Popup*> BuildPopups(SceneObject& popupLayer);
ListScreen& BuildListScreen(SceneObject& screens);

}  // namespace wb
