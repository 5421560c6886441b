#include "platform/Engine.h"

#include <algorithm>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/DelayedCalls.h"
#include "platform/FrameClock.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/InputGroup.h"
#include "platform/Prefs.h"
#include "platform/Routine.h"
#include "platform/Toast.h"
#include "platform/Tween.h"
#include "platform/UiRect.h"

namespace wb {
namespace {
// Above this share of the screen a change is drawn as a whole frame.
constexpr float WHOLE_REDRAW_SHARE = 0.5f;

// The engines alive, latest last: the latest is the current one (tests may start one game
// inside another; when the inner one ends the outer one is current again).
std::vector<Engine*>& Alive() {
  static std::vector<Engine*> engines;
  return engines;
}

}  // namespace

// Walks the scene for drawing. Every frame visits every visible object, so the role each
// component plays in drawing is found out once and kept on the component.
class SceneDrawer {
 public:
  static void Draw(SceneObject& object, Canvas& canvas, float alpha) {
    if (!object.ActiveSelf()) return;
    bool clipping = false;
    for (auto& c : object.Components()) {
      if (!c->Enabled() || !c->life_) continue;
      switch (Role(*c)) {
        case GROUP: alpha *= static_cast<InputGroup&>(*c).Alpha(); break;
        case CLIP: clipping = true; break;
        default: break;
      }
    }
    if (alpha <= 0) return;
    if (clipping) canvas.PushClip(object.Rect().WorldRect());
    for (auto& c : object.Components())
      if (c->drawRole_ == GRAPHIC && c->Enabled() && c->life_) static_cast<Graphic&>(*c).Draw(canvas, alpha);
    for (size_t i = 0; i < object.Children().size(); ++i) Draw(*object.Children()[i], canvas, alpha);
    if (clipping) canvas.PopClip();
  }

 private:
  enum : std::uint8_t { UNKNOWN = 0, NONE, GRAPHIC, GROUP, CLIP };
  static std::uint8_t Role(Component& c) {
    if (c.drawRole_ == UNKNOWN) {
      if (dynamic_cast<Graphic*>(&c)) c.drawRole_ = GRAPHIC;
      else if (dynamic_cast<InputGroup*>(&c)) c.drawRole_ = GROUP;
      else if (dynamic_cast<ClipRect*>(&c)) c.drawRole_ = CLIP;
      else c.drawRole_ = NONE;
    }
    return c.drawRole_;
  }
};

void DrawScene(Scene& scene, Canvas& canvas) {
  UiRect::FrozenLayout frozen;  // drawing changes no rectangle
  SceneDrawer::Draw(scene.Root(), canvas, 1);
}

// A new game starts from services of its own (tests make many engines in one process).
Engine::Engine(Host& host) : host_(host), services_(std::make_unique<EngineServices>()) {
  Alive().push_back(this);
  Device::Install(&host_);
  Prefs::Load();
  scene_ = std::make_unique<Scene>();
}

Engine::~Engine() {
  // Its own services are the ones its last calls reach, even if another game started since.
  auto& alive = Alive();
  alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
  alive.push_back(this);
  Tweens::KillAll();
  Routines::StopAll();
  DelayedCalls::CancelAll();
  scene_.reset();
  Device::Install(nullptr);
  alive.pop_back();
  EngineServices::KeepAfterEngine(std::move(services_));
}

Engine* Engine::Current() { return Alive().empty() ? nullptr : Alive().back(); }

void Engine::Frame(float deltaTime) {
  FrameClock::Advance(deltaTime);
  float dt = FrameClock::DeltaTime();
  Input::Dispatch(*scene_);
  scene_->Update(dt);
  Routines::Advance(dt);
  DelayedCalls::Advance(dt);
  Tweens::Advance(dt);
  Toast::Advance(dt);
  host_.Audio().Advance();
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

void Engine::Record(DisplayList& list) {
  list.Clear();
  Draw(list);
}

Engine::Drawn Engine::Render(Canvas& canvas, Color background, bool whole) {
  Record(next_);
  Vec2 size = scene_->ScreenSize();
  RectF screen{0, 0, size.x, size.y};
  if (!whole && shownValid_ && shownSize_ == size) {
    auto changed = DisplayList::ChangedArea(shown_, next_);
    if (!changed) return {};  // the same pixels: nothing to draw or present
    RectF area = changed->Intersect(screen);
    if (area.w <= 0 || area.h <= 0) {  // changed only off the screen
      std::swap(shown_, next_);
      return {};
    }
    // A small change is cheaper drawn alone; a large one is simpler drawn whole.
    if (area.w * area.h <= WHOLE_REDRAW_SHARE * screen.w * screen.h) {
      canvas.PushClip(area);
      canvas.FillRect(area, background, 0);
      canvas.PopClip();
      next_.Replay(canvas, area);
      std::swap(shown_, next_);
      return {true, false, area};
    }
  }
  canvas.FillRect(screen, background, 0);
  next_.Replay(canvas);
  std::swap(shown_, next_);
  shownValid_ = true;
  shownSize_ = size;
  return {true, true, screen};
}

bool Engine::SomethingDue() const {
  return Routines::RunningCount() > 0 || DelayedCalls::PendingCount() > 0 || Tweens::AnyScheduled() ||
         !Toast::Current().empty() || Input::TouchCount() > 0;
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
  // Whatever was saved on the way out is durable before the application ends.
  DataFolder::WaitForFolderSyncs();
  DataFolder::ReleaseWriter();
}

}  // namespace wb
