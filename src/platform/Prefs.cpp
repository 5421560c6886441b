#include "platform/Prefs.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace wb {
namespace {
struct PrefsStore {
  std::map<std::string, int> values;
  bool dirty = false;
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
    n = value.get<std::uint64_t>() > static_cast<std::uint64_t>(largest) ? static_cast<long long>(largest) + 1
                                                                         : static_cast<long long>(value.get<std::uint64_t>());
  else
    n = value.get<std::int64_t>();
  if (n >= least && n <= largest) return static_cast<int>(n);
  const int clamped = n < least ? least : largest;
  Log::Warning("the preference \"" + key + "\" holds " + value.dump() + ", outside the range it can have; read as " +
               std::to_string(clamped));
  return clamped;
}
}  // namespace

void Prefs::Load() {
  auto& store = Store();
  store.values.clear();
  store.dirty = false;
  if (!DataFolder::Exists(kFileName)) return;
  std::string error;
  auto text = DataFolder::Read(kFileName, &error);
  try {
    if (!text) throw std::runtime_error(error);
    auto json = nlohmann::json::parse(*text);
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    for (auto& [key, value] : json.items()) {
      if (value.is_number_integer()) store.values[key] = ReadClamped(key, value);
    }
  } catch (const std::exception& e) {
    Log::Warning(std::string("preferences could not be read (") + e.what() +
                 "); kept as prefs.json.damaged, starting from defaults");
    DataFolder::Rename(kFileName, std::string(kFileName) + ".damaged");
    store.values.clear();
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
  if (!store.dirty) return;
  nlohmann::json json = nlohmann::json::object();
  for (auto& [key, value] : store.values) json[key] = value;
  std::string error;
  if (DataFolder::Write(kFileName, json.dump(), &error)) {
    store.dirty = false;
  } else {
    // Keep the values in memory and try again at the next flush.
    Log::Warning("preferences could not be written: " + error);
  }
}

bool Prefs::Dirty() { return Store().dirty; }

}  // namespace wb
