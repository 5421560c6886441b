#include "persistence/CipherKeySetting.h"

#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "persistence/Cipher.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace wb {
namespace {

bool IsWellFormedUtf8(std::string_view text) {
  // nlohmann's serializer checks UTF-8 strictly and throws on a bad sequence.
  try {
    (void)nlohmann::json(std::string(text)).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

void WarnUnusable(const std::string& source) {
  Log::Warning("the cipher key from " + source + " is not 16 bytes of UTF-8 and is ignored");
}

// The settings file's member, if the file exists and has one. A broken file is reported
// but left alone: it is the player's own file.
std::optional<std::string> KeyFromSettingsFile() {
  if (!DataFolder::Exists(CipherKeySetting::SETTINGS_FILE)) return std::nullopt;
  const std::string source =
      std::string(CipherKeySetting::SETTINGS_FILE) + " member \"" + CipherKeySetting::SETTINGS_MEMBER + "\"";
  std::string error;
  auto text = DataFolder::Read(CipherKeySetting::SETTINGS_FILE, &error);
  if (!text) {
    Log::Warning(std::string(CipherKeySetting::SETTINGS_FILE) + " could not be read (" + error +
                 "); its cipher key is not used");
    return std::nullopt;
  }
  nlohmann::json settings;
  try {
    settings = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception&) {
    // The parser's message may quote the text around the fault, which may be the key.
    Log::Warning(std::string(CipherKeySetting::SETTINGS_FILE) + " is not valid JSON; its cipher key is not used");
    return std::nullopt;
  }
  if (!settings.is_object()) return std::nullopt;
  auto member = settings.find(CipherKeySetting::SETTINGS_MEMBER);
  if (member == settings.end()) return std::nullopt;
  if (!member->is_string() || !CipherKeySetting::IsValid(member->get_ref<const std::string&>())) {
    WarnUnusable(source);
    return std::nullopt;
  }
  return member->get<std::string>();
}

}  // namespace

bool CipherKeySetting::IsValid(std::string_view key) { return key.size() == Cipher::KEY_SIZE && IsWellFormedUtf8(key); }

std::string CipherKeySetting::Resolve() {
  // An empty variable counts as unset, the usual way to switch one off for a single run.
  if (const char* value = std::getenv(ENVIRONMENT_VARIABLE); value && *value) {
    if (IsValid(value)) return value;
    WarnUnusable(std::string("the environment variable ") + ENVIRONMENT_VARIABLE);
  }
  if (auto key = KeyFromSettingsFile()) return *key;
  return DEFAULT_ENCRYPTION_KEY;
}

}  // namespace wb
