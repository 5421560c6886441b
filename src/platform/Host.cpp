#include "platform/Host.h"

#include "platform/EngineServices.h"
#include "platform/Log.h"

namespace wb {
namespace detail {
struct DeviceState {
  Host* host = nullptr;
  bool awake = false;
};
DeviceState* MakeDeviceState() { return new DeviceState(); }
void Destroy(DeviceState* state) { delete state; }
}  // namespace detail

namespace {
detail::DeviceState& State() { return EngineServices::Current().Device(); }
}  // namespace

bool Host::RenderScenePng(int, int, bool, const std::string&, std::string* error) {
  if (error) *error = "this front end draws nothing off screen";
  return false;
}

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
bool Device::CanVibrate() { return State().host && State().host->CanVibrate(); }
void Device::Vibrate(const std::vector<int>& pattern) {
  if (State().host && !pattern.empty()) State().host->Vibrate(pattern);
}
AudioOutput& Device::Audio() {
  static SilentAudio silent;
  return State().host ? State().host->Audio() : silent;
}
bool Device::RenderScenePng(int width, int height, bool transparent, const std::string& file, std::string* error) {
  if (State().host) return State().host->RenderScenePng(width, height, transparent, file, error);
  if (error) *error = "no front end is running";
  return false;
}
bool Device::CanQuit() { return State().host && State().host->CanQuit(); }
std::string Device::StoreName() { return State().host ? State().host->StoreName() : ""; }
void Device::Quit() {
  if (State().host) State().host->RequestQuit();
}

}  // namespace wb
