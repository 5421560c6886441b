#include "platform/Engine.h"

#include <algorithm>

#include "platform/DelayedCalls.h"
#include "platform/FrameClock.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/InputGroup.h"
#include "platform/Prefs.h"
#include "platform/Routine.h"
#include "platform/Toast.h"
#include "platform/Tween.h"

namespace wb {
namespace {
Engine*& CurrentSlot() {
  static Engine* current = nullptr;
  return current;
}

void DrawObject(SceneObject& object, Canvas& canvas, float alpha) {
  if (!object.ActiveSelf()) return;
  if (auto* group = object.GetComponent<InputGroup>(); group && group->Enabled()) alpha *= group->Alpha();
  if (alpha <= 0) return;
  auto* clip = object.GetComponent<ClipRect>();
  bool clipping = clip && clip->Enabled();
  if (clipping) canvas.PushClip(object.Rect().WorldRect());
  for (auto& c : object.Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled() && !g->Destroyed()) g->Draw(canvas, alpha);
  for (size_t i = 0; i < object.Children().size(); ++i) DrawObject(*object.Children()[i], canvas, alpha);
  if (clipping) canvas.PopClip();
}
}  // namespace

void DrawScene(Scene& scene, Canvas& canvas) { DrawObject(scene.Root(), canvas, 1); }

Engine::Engine(Host& host) : host_(host) {
  // A new game starts from clean engine services (tests make many engines in one process).
  Tweens::KillAll();
  Routines::StopAll();
  DelayedCalls::CancelAll();
  Input::Reset();
  FrameClock::Reset();
  Toast::Clear();
  Device::Install(&host_);
  Prefs::Load();
  scene_ = std::make_unique<Scene>();
  CurrentSlot() = this;
}

Engine::~Engine() {
  Tweens::KillAll();
  Routines::StopAll();
  DelayedCalls::CancelAll();
  scene_.reset();
  Device::Install(nullptr);
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

Engine* Engine::Current() { return CurrentSlot(); }

void Engine::Frame(float deltaTime) {
  FrameClock::Advance(deltaTime);
  float dt = FrameClock::DeltaTime();
  Input::Dispatch(*scene_);
  scene_->Update(dt);
  Routines::Advance(dt);
  DelayedCalls::Advance(dt);
  Tweens::Advance(dt);
  Toast::Advance(dt);
  scene_->FlushDestroyed();
  Input::EndFrame();
  Prefs::Flush();
}

void Engine::Draw(Canvas& canvas) {
  DrawScene(*scene_, canvas);
  Vec2 screen = scene_->ScreenSize();
  float uiScale = std::min(screen.x / 720.f, screen.y / 1280.f);
  Toast::Draw(canvas, screen.x, screen.y, uiScale);
}

void Engine::Pause(bool paused) {
  scene_->SendAppPause(paused);
  if (paused) Prefs::Flush();
}

void Engine::Focus(bool focused) { scene_->SendAppFocus(focused); }

void Engine::Quit() {
  if (quitting_) return;
  quitting_ = true;
  scene_->SendAppQuit();
  Prefs::Flush();
}

}  // namespace wb
