#pragma once
// The whole scene of the game: canvas, backdrops, screens, popups, fader and the root object.
#include "platform/Scene.h"

namespace wb {

/// Builds the scene under the scene's root. Everything wakes once the tree is whole.
void BuildGameScene(Scene& scene);

}  // namespace wb
