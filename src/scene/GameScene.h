#pragma once
// The whole scene of the game: canvas, backdrops, screens, popups, fader and the root object.
#include "platform/Scene.h"

namespace wb {

/// Builds the scene under the scene's root. Everything wakes once the tree is whole.
void BuildGameScene(Scene& scene);
/// Forgets the managers and the play state of an earlier game in this process, so a new one
/// (the next test, the next GameApp) starts them afresh.
void ResetGameSingletons();

}  // namespace wb
