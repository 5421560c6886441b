#include "platform/Host.h"

#include "platform/Log.h"

namespace wb {
namespace {
struct DeviceState {
  Host* host = nullptr;
  bool awake = false;
};
DeviceState& State() {
  static DeviceState state;
  return state;
}
}  // namespace

void Device::Install(Host* host) { State().host = host; }
DeviceKind Device::Kind() { return State().host ? State().host->Kind() : DeviceKind::Unknown; }
std::string Device::SystemLanguage() { return State().host ? State().host->SystemLanguage() : "en"; }
void Device::OpenLink(const std::string& url) {
  Log::Info("open link " + url);
  if (State().host) State().host->OpenLink(url);
}
void Device::KeepScreenAwake(bool awake) {
  State().awake = awake;
  if (State().host) State().host->KeepScreenAwake(awake);
}
bool Device::ScreenKeptAwake() { return State().awake; }
AudioOutput& Device::Audio() {
  static SilentAudio silent;
  return State().host ? State().host->Audio() : silent;
}
void Device::Quit() {
  if (State().host) State().host->RequestQuit();
}

}  // namespace wb
