#include "persistence/ProgressData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "persistence/SaveJson.h"

namespace wb {

const ProgressData* ProgressTable::Find(int stage) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == stage; });
  return it == entries_.end() ? nullptr : &it->second;
}

void ProgressTable::Set(int stage, const ProgressData& data) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == stage; });
  if (it == entries_.end())
    entries_.emplace_back(stage, data);
  else
    it->second = data;
}

std::string ProgressTable::ToJson() const {
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  for (const auto& [stage, data] : entries_) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["completed"] = data.completed;
    record["checkMode"] = data.checkMode;
    record["star"] = data.star;
    root[std::to_string(stage)] = std::move(record);
  }
  return root.dump();
}

std::optional<ProgressTable> ProgressTable::FromJson(std::string_view text) {
  using namespace savejson;
  const auto root = nlohmann::ordered_json::parse(text);
  if (root.is_null()) return std::nullopt;
  RequireObject(root, "the progress table");
  ProgressTable table;
  for (const auto& [key, value] : root.items()) {
    const int stage = ParseStageKey(key);
    const std::string where = "progress of stage " + key;
    RequireObject(value, where);
    ProgressData data = ProgressData::BasicProgressData();
    if (auto m = value.find("completed"); m != value.end()) data.completed = ReadBool(*m, where + " \"completed\"");
    if (auto m = value.find("checkMode"); m != value.end()) data.checkMode = ReadBool(*m, where + " \"checkMode\"");
    // A count beyond the stars there are is brought into range rather than costing the
    // player the whole file: the clear itself still counts.
    if (auto m = value.find("star"); m != value.end())
      data.star = std::clamp(ReadInt(*m, where + " \"star\""), 0, ProgressData::MAX_STAR);
    table.Set(stage, data);
  }
  return table;
}

}  // namespace wb
