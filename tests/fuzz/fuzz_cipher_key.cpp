// The cipher-key setting in settings.json. Whatever the file holds, the key in use is a
// valid 16-byte key, and no log line shows the key that the file named.
#include "FuzzSupport.h"
#include "persistence/CipherKeySetting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::fuzz::Quiet();
  wb::fuzz::EmptyDataFolder();
  ::unsetenv(wb::CipherKeySetting::ENVIRONMENT_VARIABLE);
  const std::string text(wb::fuzz::Input(data, size));
  if (!wb::DataFolder::Write(wb::CipherKeySetting::SETTINGS_FILE, text)) return 0;
  const std::string key = wb::CipherKeySetting::Resolve();
  if (!wb::CipherKeySetting::IsValid(key)) wb::fuzz::Broken("an unusable key is in use");
  if (key != wb::CipherKeySetting::DEFAULT_ENCRYPTION_KEY)
    for (const auto& line : wb::Log::Lines())
      if (line.text.find(key) != std::string::npos) wb::fuzz::Broken("the key reached the log");
  return 0;
}
