#pragma once
// One full-screen view (title, main menu, stage list, trophy room, play). The screen manager
// initialises it once and shows, hides and rewinds it.
#include <any>
#include <vector>

#include "platform/Component.h"
#include "platform/IInitializeble.h"
#include "shell/ScreenId.h"

namespace wb {

/// What a caller may hand to a screen or popup being shown (every caller passes none).
using ObjectArray = std::vector<std::any>;

class GameScreen : public Component {
 public:
  explicit GameScreen(ScreenId id = ScreenId::Empty) : id_(id) {}
  ScreenId ID() const { return id_; }

  void Initialize();
  void Show(bool rewind, const ObjectArray* objects);
  void Hide();
  void Rewind(const ObjectArray* objects);

  virtual void Escape() {}
  virtual void OnRewind(const ObjectArray* objects) {}
  virtual void OnInitialized() {}

 private:
  ScreenId id_;
  std::vector<Ref<Component>> rewindableObjects_;
};

}  // namespace wb
