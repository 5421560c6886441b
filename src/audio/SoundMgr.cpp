#include "audio/SoundMgr.h"

namespace wb {
namespace {
std::vector<std::string>& PlayedSlots() {
  static std::vector<std::string> played;
  return played;
}
}  // namespace

void SoundMgr::PlayOneShot(const std::string& slot) { PlayedSlots().push_back(slot); }
const std::vector<std::string>& SoundMgr::Played() { return PlayedSlots(); }
void SoundMgr::ClearPlayed() { PlayedSlots().clear(); }

void SoundMgr::Play(const std::string& slot) {
  // Sounds are never worth a new object during shutdown.
  if (MonoSingleton<SoundMgr>::AppIsClosing()) return;
  if (auto* mgr = MonoSingleton<SoundMgr>::Instance()) mgr->PlayOneShot(slot);
}

}  // namespace wb
