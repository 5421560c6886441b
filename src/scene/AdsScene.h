#pragma once
// The advertising layer over everything else: the ad manager and the service it shows.
#include "platform/SceneObject.h"

namespace wb {

class AdsMgr;

AdsMgr& BuildAds(SceneObject& canvas);

}  // namespace wb
