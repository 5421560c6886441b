#include "shell/GameScreen.h"

#include "platform/SceneObject.h"

namespace wb {

void GameScreen::Initialize() {
  OnInitialized();
  for (auto* c : Object().GetComponentsInChildren<IInitializeble>(true)) c->Initialize();
  rewindableObjects_.clear();
  for (auto* r : Object().GetComponentsInChildren<IRewindable>(true))
    if (auto* c = dynamic_cast<Component*>(r)) rewindableObjects_.push_back(c->Handle());
}

void GameScreen::Show(bool rewind, const ObjectArray* objects) {
  Object().SetActive(true);
  if (rewind) Rewind(objects);
}

void GameScreen::Hide() { Object().SetActive(false); }

void GameScreen::Rewind(const ObjectArray* objects) {
  OnRewind(objects);
  for (auto& ref : rewindableObjects_) {
    Component* c = ref.Get();
    if (!c || c == this) continue;
    if (auto* r = dynamic_cast<IRewindable*>(c)) r->Rewind();
  }
}

}  // namespace wb
