#include "SaveInspection.h"

#include <nlohmann/json.hpp>

#include "persistence/EncryptUtils.h"
#include "persistence/ProgressData.h"
#include "persistence/SaveTable.h"
#include "platform/DataFolder.h"

namespace wb::tools {

std::string SaveInspection::ToJson() const {
  nlohmann::ordered_json json = {{"valid", valid},         {"completed", completed}, {"recorded", recorded},
                                 {"snapshots", snapshots}, {"coins", coins},         {"stars", starSum}};
  if (!valid) json["problem"] = problem;
  return json.dump();
}

std::optional<std::string> DecipherFile(const std::filesystem::path& file, std::string& error) {
  auto raw = ReadWholeFile(file, &error);
  if (!raw) return std::nullopt;
  try {
    return EncryptUtils::Decrypt(*raw);
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

SaveInspection InspectFolder(const std::filesystem::path& folder) {
  SaveInspection result;
  DataFolder::SetRoot(folder);
  EncryptUtils::ReloadEncryptionKey();  // a key set in the folder's settings counts
  auto fail = [&](const std::string& file, const std::string& why) {
    if (result.valid) result.problem = file + ": " + why;
    result.valid = false;
  };
  // A file the game wrote is never empty: an empty or non-Base64 text counts as damaged.
  auto plain = [&](const char* name) -> std::optional<std::string> {
    if (!DataFolder::Exists(name)) return std::nullopt;
    std::string error;
    auto text = DecipherFile(DataFolder::PathOf(name), error);
    if (!text) fail(name, error);
    else if (text->empty()) fail(name, "deciphers to no text");
    return text && !text->empty() ? text : std::nullopt;
  };
  try {
    if (auto text = plain("stage.dat")) {
      if (auto table = ProgressTable::FromJson(*text)) {
        for (const auto& [stage, record] : *table) {
          ++result.recorded;
          if (record.completed) {
            ++result.completed;
            result.starSum += record.star;
          }
        }
      }
    }
  } catch (const std::exception& e) {
    fail("stage.dat", e.what());
  }
  try {
    if (auto text = plain("save.dat"))
      if (auto table = savedata::FromJson(*text)) result.snapshots = static_cast<int>(table->size());
  } catch (const std::exception& e) {
    fail("save.dat", e.what());
  }
  if (DataFolder::Exists("prefs.json")) {
    std::string error;
    auto text = DataFolder::Read("prefs.json", &error);
    try {
      if (!text) throw std::runtime_error(error);
      auto prefs = nlohmann::json::parse(*text);
      if (!prefs.is_object()) throw std::runtime_error("not an object");
      if (auto coin = prefs.find("coin"); coin != prefs.end() && coin->is_number_integer())
        result.coins = coin->get<long long>();
    } catch (const std::exception& e) {
      fail("prefs.json", e.what());
    }
  }
  return result;
}

}  // namespace wb::tools
