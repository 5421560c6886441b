#pragma once
// The browser's side of the device: its language, links, the screen wake lock, its sound,
// the vibration of a phone.
#include "frontends/web/WebAudio.h"
#include "platform/Host.h"

namespace wb {

class WebHost : public Host {
 public:
  DeviceKind Kind() const override { return DeviceKind::Phone; }
  std::string SystemLanguage() const override;
  void OpenLink(const std::string& url) override;
  void KeepScreenAwake(bool awake) override;
  void Vibrate(const std::vector<int>& pattern) override;
  bool CanVibrate() const override;
  /// A page cannot close its tab: quitting keeps the saves and leaves the page running.
  void RequestQuit() override;
  bool CanQuit() const override { return false; }
  AudioOutput& Audio() override { return audio_; }

 private:
  WebAudio audio_;
};

}  // namespace wb
