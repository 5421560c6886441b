#include "platform/Prefs.h"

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
      if (value.is_number_integer()) store.values[key] = value.get<int>();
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
