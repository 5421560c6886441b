#pragma once
// What a front end provides besides drawing and input: the device's facts and services.
// Front ends without a facility answer with a harmless default (no link opened, etc.).
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

namespace wb {

enum class DeviceKind { Phone, Tablet, Desktop, Unknown };

class Host {
 public:
  virtual ~Host() = default;
  virtual DeviceKind Kind() const { return DeviceKind::Desktop; }
  /// The system language as an ISO 639-1 code ("ko", "ja", "en", ...).
  virtual std::string SystemLanguage() const { return "ko"; }
  virtual void OpenLink(const std::string& url) {}
  virtual void KeepScreenAwake(bool awake) {}
  /// Vibrates the device where it can: milliseconds on, off, on... (a front end without a
  /// vibration does nothing).
  virtual void Vibrate(const std::vector<int>& pattern) {}
  virtual bool CanVibrate() const { return false; }
  /// The sound output; a front end without one plays silently.
  virtual AudioOutput& Audio() { return silentAudio_; }
  /// Whether the application can end itself (a browser page cannot close its own tab).
  virtual bool CanQuit() const { return true; }
  /// The app store this copy was installed from, as the game's configuration names it;
  /// empty where it came from no store (the desktop build, the browser).
  virtual std::string StoreName() const { return ""; }
  /// Asks the front end to end the application after this frame.
  virtual void RequestQuit() = 0;
  /// Draws the scene as it is laid out now, off screen, into a picture of width x height
  /// pixels and writes it to `file` as PNG (with an alpha channel when `transparent`). False,
  /// with the reason in `error`, when it cannot (a front end that draws nothing cannot).
  virtual bool RenderScenePng(int width, int height, bool transparent, const std::string& file, std::string* error);

 private:
  SilentAudio silentAudio_;
};

/// The facilities of the running front end, reachable from the game.
class Device {
 public:
  static void Install(Host* host);
  static DeviceKind Kind();
  static std::string SystemLanguage();
  static void OpenLink(const std::string& url);
  static void KeepScreenAwake(bool awake);
  static bool ScreenKeptAwake();
  static void Vibrate(const std::vector<int>& pattern);
  static bool CanVibrate();
  static bool CanQuit();
  static std::string StoreName();
  static void Quit();
  /// The running front end's sound output (a silent one when none is installed).
  static AudioOutput& Audio();
  /// See Host::RenderScenePng.
  static bool RenderScenePng(int width, int height, bool transparent, const std::string& file, std::string* error);
};

}  // namespace wb
