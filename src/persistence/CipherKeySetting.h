#pragma once
// The key of the save files: a setting with a built-in default that a player or a test rig
// may override. Files written under one key open only under the same key, so the default
// must stay the same in every version that shares save files. The key is never logged.
#include <string>
#include <string_view>

namespace wb {

class CipherKeySetting {
 public:
  static constexpr const char* DEFAULT_ENCRYPTION_KEY = "k7#Qm9%Zx4&Hn2$W";
  static constexpr const char* ENVIRONMENT_VARIABLE = "WORDBLOCKS_CIPHER_KEY";
  static constexpr const char* SETTINGS_FILE = "settings.json";  // in the data folder
  static constexpr const char* SETTINGS_MEMBER = "cipherKey";

  /// A usable key: well-formed UTF-8 of exactly 16 bytes (the AES-128 key).
  static bool IsValid(std::string_view key);

  /// The key to use: the environment variable if set and valid, else the settings file's
  /// member if present and valid, else the default. A value that is present but unusable
  /// gives a warning that names its source, never the value, and is passed over.
  static std::string Resolve();
};

}  // namespace wb
