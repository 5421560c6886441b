#pragma once
// The advertising layer over everything else: the ad manager, and with the game's own
// advertising its banner strip along the bottom edge and its two full-screen cards.
#include "platform/SceneObject.h"

namespace wb {

class AdsMgr;

/// With `houseAds` off the manager has a service with nothing ready: no banner, no cards.
AdsMgr& BuildAds(SceneObject& canvas, bool houseAds);
/// The room the screens leave free at the bottom edge for the banner.
float BannerRoom(bool houseAds);

}  // namespace wb
