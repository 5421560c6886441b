#include "ui/ScreenShooter.h"

#include "platform/DataFolder.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UiScaler.h"
#include "ui/CanvasScalerSetter.h"
#include "ui/ReferenceFit.h"

namespace wb {
namespace {
// The scene's layout follows the screen size a frame late (the scalers apply in Update); for a
// picture of another size it is applied at once, parents before children.
void LayOut(Scene& scene) {
  for (Component* c : scene.Root().GetComponentsInChildren<Component>(false)) {
    if (auto* setter = dynamic_cast<CanvasScalerSetter*>(c)) setter->Apply();
    else if (auto* scaler = dynamic_cast<UiScaler*>(c)) scaler->Apply();
    else if (auto* fit = dynamic_cast<ReferenceFit*>(c)) fit->Apply();
  }
}
}  // namespace

void ScreenShooter::Update(float) {
  if (Input::KeyDown(Key::Digit1)) Shot();
}

std::string ScreenShooter::ScreenShotName(int width, int height) const {
  return (DataFolder::Root() / ("screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" +
                                WallClock::FormatLocal(clock_->Now(), "%Y-%m-%d_%H-%M-%S") + ".png"))
      .string();
}

std::string ScreenShooter::Shot() {
  Scene& scene = GetScene();
  const Vec2 screen = scene.ScreenSize();
  std::string path = ScreenShotName(SHOT_WIDTH, SHOT_HEIGHT);
  std::string error;
  scene.SetScreenSize({static_cast<float>(SHOT_WIDTH), static_cast<float>(SHOT_HEIGHT)});
  LayOut(scene);
  bool written = Device::RenderScenePng(SHOT_WIDTH, SHOT_HEIGHT, isTransparent_, path, &error);
  scene.SetScreenSize(screen);
  LayOut(scene);
  if (!written) {
    Log::Warning("screenshot not taken: " + error);
    return {};
  }
  Log::Info("Took screenshot to: " + path);
  Device::OpenLink("file://" + path);
  return path;
}

}  // namespace wb
