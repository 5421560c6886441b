#pragma once
// A pressable control: runs its click listeners when a press is released over it without
// having turned into a drag. Its picture darkens while held.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace wb {

class Button : public Component, public PressHandler, public ReleaseHandler, public ClickHandler {
 public:
  using Listener = std::function<void()>;

  /// Adds a click listener; listeners run in the order they were added.
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool Pressed() const { return pressed_; }
  /// Runs the click as if tapped (keyboard and tests).
  void Click();

  /// A hook that runs before every click of every button (the button sound).
  static void SetGlobalClickHook(std::function<void(Button&)> hook);

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  void ShowPressed(bool pressed);
  std::vector<Listener> listeners_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace wb
