// prefs.json as the preference store finds it. Loading never fails; whatever it read, a
// flush writes a file that loads to the very same values.
#include <map>

#include "FuzzSupport.h"
#include "platform/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::fuzz::Quiet();
  wb::fuzz::EmptyDataFolder();
  const std::string text(wb::fuzz::Input(data, size));
  if (!wb::DataFolder::Write(wb::Prefs::kFileName, text)) return 0;
  wb::Prefs::Load();
  const char* keys[] = {"coin", "check_mode", "ListPage", "MusicPreference", "SoundPreference"};
  std::map<std::string, int> read;
  for (const char* key : keys)
    if (wb::Prefs::HasKey(key)) read[key] = wb::Prefs::GetInt(key);
  // Mark the store changed so it writes what it holds.
  wb::Prefs::SetInt("fuzz", 1);
  wb::Prefs::DeleteKey("fuzz");
  wb::Prefs::Flush();
  wb::Prefs::Load();
  for (const char* key : keys) {
    const bool had = read.count(key) > 0;
    if (had != wb::Prefs::HasKey(key) || (had && read[key] != wb::Prefs::GetInt(key)))
      wb::fuzz::Broken("a preference did not survive a write", key);
  }
  return 0;
}
