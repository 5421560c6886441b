#pragma once
// The whole scene of the game: canvas, backdrops, screens, popups, fader and the root object.
#include "platform/Scene.h"

namespace wb {

struct GameSceneOptions {
  bool houseAds = true;  // the game's own advertising: the banner and the cards
};

/// Builds the scene under the scene's root. Everything wakes once the tree is whole.
void BuildGameScene(Scene& scene, const GameSceneOptions& options = {});

}  // namespace wb
