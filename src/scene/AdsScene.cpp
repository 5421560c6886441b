#include "scene/AdsScene.h"

#include "ads/AdsMgr.h"

namespace wb {

AdsMgr& BuildAds(SceneObject& canvas) {
  SceneObject& layer = canvas.AddChild("Ads");
  layer.Rect().Stretch();
  return layer.AddComponent<AdsMgr>();
}

}  // namespace wb
