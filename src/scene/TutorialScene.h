#pragma once
// The tutorial's pages: a card at the foot of the play screen with what to do, and a hand
// that shows the gesture.
#include "platform/SceneObject.h"

namespace wb {

class TutorialController;

TutorialController& BuildTutorial(SceneObject& playScreen);

}  // namespace wb
