#include "platform/Prefs.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SaveNotice.h"

namespace wb {
namespace {
struct PrefsStore {
  std::map<std::string, int> values;
  bool dirty = false;
  bool unreadable = false;    // prefs.json is there but could not be read: never replaced this run
  bool writeFailing = false;  // the last flush failed and was reported
};
PrefsStore& Store() {
  static PrefsStore store;
  return store;
}

// The store keeps 32-bit integers. A larger stored number is brought to the nearest end
// (never wrapped: 4294967311 coins must not read as 15), with a warning.
int ReadClamped(const std::string& key, const nlohmann::json& value) {
  constexpr auto least = std::numeric_limits<int>::min();
  constexpr auto largest = std::numeric_limits<int>::max();
  long long n = 0;
  if (value.is_number_unsigned())
    n = value.get<std::uint64_t>() > static_cast<std::uint64_t>(largest)
            ? static_cast<long long>(largest) + 1
            : static_cast<long long>(value.get<std::uint64_t>());
  else n = value.get<std::int64_t>();
  if (n >= least && n <= largest) return static_cast<int>(n);
  const int clamped = n < least ? least : largest;
  Log::Warning("the preference \"" + key + "\" holds " + value.dump() + ", outside the range it can have; read as " +
               std::to_string(clamped));
  return clamped;
}
// A value that is not a whole number (12.5 coins, "15", true) is nothing the game wrote: the
// file is copied aside, as a damaged one is, before the next flush leaves that value out.
void KeepAsideForValues(const std::string& text, const std::string& values) {
  const auto kept = DataFolder::KeepDamagedCopy(Prefs::kFileName, text);
  Log::Warning("the preferences hold values that are not whole numbers (" + values + "); they are left out, and " +
               (kept ? "the file is kept as " + *kept
                     : std::string("the file, which could not be copied aside, is not replaced")));
  // Without a copy the file is the only one there is: it is not replaced.
  if (!kept) Store().unreadable = true;
}
}  // namespace

void Prefs::Load() {
  auto& store = Store();
  store = PrefsStore{};
  if (!DataFolder::Exists(kFileName)) return;
  std::string error;
  auto text = DataFolder::Read(kFileName, &error);
  if (!text) {
    // The coins live here: a file that cannot be read is left alone, never taken for damaged.
    store.unreadable = true;
    SaveNotice::SavesCannotBeKept(std::string(kFileName) + " could not be read (" + error +
                                  "); it is left as it is, and the preferences start from defaults for this run");
    return;
  }
  try {
    auto json = nlohmann::json::parse(*text);
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    std::string notWhole;
    for (auto& [key, value] : json.items()) {
      if (value.is_number_integer()) store.values[key] = ReadClamped(key, value);
      else notWhole += (notWhole.empty() ? "\"" : ", \"") + key + "\": " + value.dump().substr(0, 24);
    }
    if (!notWhole.empty()) KeepAsideForValues(*text, notWhole);
  } catch (const std::exception& e) {
    const auto kept = DataFolder::KeepDamagedCopy(kFileName, *text);
    Log::Warning(std::string("preferences could not be read (") + e.what() + "); " +
                 (kept ? "kept as " + *kept : std::string("they could not be copied aside")) +
                 ", starting from defaults");
    store.values.clear();
    // Without a copy the file is the only one there is: it is not replaced.
    store.unreadable = !kept;
  }
}

int Prefs::GetInt(const std::string& key, int fallback) {
  auto& values = Store().values;
  auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
  auto& store = Store();
  auto [it, inserted] = store.values.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  store.dirty = true;
}

bool Prefs::HasKey(const std::string& key) { return Store().values.count(key) > 0; }

void Prefs::DeleteKey(const std::string& key) { Store().dirty |= Store().values.erase(key) > 0; }

void Prefs::DeleteAll() {
  Store().values.clear();
  Store().dirty = true;
}

void Prefs::Flush() {
  auto& store = Store();
  if (!store.dirty || DataFolder::HeldByAnother()) return;
  nlohmann::json json = nlohmann::json::object();
  for (auto& [key, value] : store.values) json[key] = value;
  if (store.unreadable) {
    if (!store.writeFailing) Log::Warning("preferences are not written: prefs.json is left as it was found");
    store.writeFailing = true;
    return;
  }
  std::string error;
  if (DataFolder::Write(kFileName, json.dump(), &error)) {
    store.dirty = false;
    if (store.writeFailing) Log::Info("preferences are written again");
    store.writeFailing = false;
  } else {
    // Keep the values in memory and try again at the next flush; say so once, not every frame.
    if (!store.writeFailing) Log::Warning("preferences could not be written: " + error);
    store.writeFailing = true;
  }
}

bool Prefs::Dirty() { return Store().dirty; }

}  // namespace wb
