#include "platform/Button.h"

#include "platform/Graphic.h"
#include "platform/SceneObject.h"

namespace wb {
namespace {
constexpr float PRESSED_TINT = 0.82f;
constexpr float DISABLED_TINT = 0.6f;
std::function<void(Button&)>& GlobalHook() {
  static std::function<void(Button&)> hook;
  return hook;
}
}  // namespace

void Button::SetGlobalClickHook(std::function<void(Button&)> hook) { GlobalHook() = std::move(hook); }

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  ShowPressed(pressed_);
}

void Button::ShowPressed(bool pressed) {
  pressed_ = pressed;
  float tint = !interactable_ ? DISABLED_TINT : pressed ? PRESSED_TINT : 1.f;
  if (auto* g = Object().GetComponent<Graphic>()) g->SetTint(tint);
}

void Button::OnPointerDown(const PointerEvent&) {
  if (interactable_) ShowPressed(true);
}
void Button::OnPointerUp(const PointerEvent&) { ShowPressed(false); }
void Button::OnPointerClick(const PointerEvent&) { Click(); }
void Button::OnDisable() { ShowPressed(false); }

void Button::Click() {
  if (!interactable_ || !ActiveAndEnabled()) return;
  if (GlobalHook()) GlobalHook()(*this);
  auto listeners = listeners_;  // a listener may replace the listeners
  auto life = Handle();
  for (auto& l : listeners) {
    l();
    if (!life) return;  // the button was destroyed by its own listener
  }
}

}  // namespace wb
