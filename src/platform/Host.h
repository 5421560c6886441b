#pragma once
// What a front end provides besides drawing and input: the device's facts and services.
// Front ends without a facility answer with a harmless default (no link opened, etc.).
#include <string>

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
  /// Asks the front end to end the application after this frame.
  virtual void RequestQuit() = 0;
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
  static void Quit();
};

}  // namespace wb
