#include "play/PlayRoot.h"

namespace wb {
namespace {
PlayRoot*& Slot() {
  static PlayRoot* root = nullptr;
  return root;
}
}  // namespace

PlayRoot::~PlayRoot() { Uninstall(this); }

PlayRoot* PlayRoot::Get() { return Slot(); }

bool PlayRoot::AppQuitting() {
  PlayRoot* root = Slot();
  return !root || root->Closing();
}

void PlayRoot::Install(PlayRoot* root) { Slot() = root; }

void PlayRoot::Uninstall(PlayRoot* root) {
  if (Slot() == root) Slot() = nullptr;
}

}  // namespace wb
