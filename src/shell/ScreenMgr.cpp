#include "shell/ScreenMgr.h"

#include <optional>
#include <string>

#include "platform/Scene.h"
#include "platform/UiScaler.h"
#include "ui/ExpansionMethod.h"

namespace wb {

const char* ScreenIdName(ScreenId id) {
  switch (id) {
    case ScreenId::Empty: return "Empty";
    case ScreenId::Title: return "Title";
    case ScreenId::Main: return "Main";
    case ScreenId::List: return "List";
    case ScreenId::Trophy: return "Trophy";
    case ScreenId::Play: return "Play";
    case ScreenId::Clear: return "Clear";
  }
  static thread_local std::string number;
  number = std::to_string(static_cast<int>(id));
  return number.c_str();
}

float ScreenMgr::MatchFor(int widthPixels, int heightPixels) {
  float w = static_cast<float>(widthPixels), h = static_cast<float>(heightPixels);
  return h * 0.0625f * 9 < w ? 1.f : 0.f;
}

void ScreenMgr::ApplyMatchWidthOrHeight(SceneObject& under) {
  Vec2 screen = under.GetScene().ScreenSize();
  float match = MatchFor(static_cast<int>(screen.x), static_cast<int>(screen.y));
  for (auto* scaler : under.GetComponentsInChildren<UiScaler>(false)) {
    scaler->SetMatch(match);
    scaler->Apply();
  }
}

void ScreenMgr::SetMatchWidthOrHeight() { ApplyMatchWidthOrHeight(Object()); }

void ScreenMgr::Initialize() {
  SetMatchWidthOrHeight();
  for (auto* screen : screens_) {
    screen->Initialize();
    screen->Hide();
  }
}

GameScreen* ScreenMgr::GetScreenInfo(ScreenId id) const {
  for (auto* screen : screens_)
    if (screen->ID() == id) return screen;
  Log::Error(std::string("[ScreenMgr] No Screen exists with the id ") + ScreenIdName(id));
  return nullptr;
}

bool ScreenMgr::ShowScreenById(ScreenId screenId, bool rewind, const ObjectArray* objects, bool useFade,
                               float fadeTime) {
  if (auto* active = ActiveScreen(); active && active->ID() == screenId) return false;
  GameScreen* screen = GetScreenInfo(screenId);
  if (!screen) return true;
  if (useFade) ShowScreenWithFade(*screen, rewind, objects, fadeTime);
  else ShowScreen(*screen, rewind, objects);
  return true;
}

void ScreenMgr::RestartScreen(bool rewind, const ObjectArray* objects, bool useFade, float fadeTime) {
  GameScreen* active = ActiveScreen();
  if (!active) return;
  if (useFade) ShowScreenWithFade(*active, rewind, objects, fadeTime);
  else ShowScreen(*active, rewind, objects);
}

void ScreenMgr::ShowScreen(GameScreen& screen, bool rewind, const ObjectArray* objects) {
  if (auto* active = ActiveScreen()) active->Hide();
  onScreenChanged_.Invoke(screen.ID());
  activeScreen_ = screen.Handle<GameScreen>();
  screen.Show(rewind, objects);
}

void ScreenMgr::ShowScreenWithFade(GameScreen& gameScreen, bool rewind, const ObjectArray* objects, float fadeTime) {
  if (isFading_) return;
  Ref<GameScreen> target = gameScreen.Handle<GameScreen>();
  std::optional<ObjectArray> passed;
  if (objects) passed = *objects;
  auto self = Handle<ScreenMgr>();
  auto fader = fader_;
  auto sequence = Tweens::NewSequence();
  sequence.AppendCallback([self, fader] {
    if (!self) return;
    self->isFading_ = true;
    if (auto* f = fader.Get()) {
      f->Object().SetActive(true);
      f->SetColor(ExpansionMethod::NewAlpha(f->GetColor(), 0));
    }
  });
  if (auto* f = fader.Get()) sequence.Append(Tweens::Alpha(*f, 1, fadeTime));
  else sequence.AppendInterval(fadeTime);
  sequence.AppendCallback([self, target, passed, rewind] {
    if (self && target) self->ShowScreen(*target, rewind, passed ? &*passed : nullptr);
  });
  if (auto* f = fader.Get()) sequence.Append(Tweens::Alpha(*f, 0, fadeTime));
  else sequence.AppendInterval(fadeTime);
  sequence.AppendCallback([self, fader] {
    if (!self) return;
    self->isFading_ = false;
    if (auto* f = fader.Get()) f->Object().SetActive(false);
  });
}

}  // namespace wb
