// The snapshot table's JSON after deciphering. A text the reader takes must write back to
// a text that reads to the same table and writes to the same bytes again.
#include <map>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "persistence/SaveTable.h"

namespace {
bool SameTables(const wb::SaveTable& a, const wb::SaveTable& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [stage, data] : a) {
    auto it = b.find(stage);
    if (it == b.end() || !(*it->second == *data)) return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::fuzz::Quiet();
  const auto input = wb::fuzz::Input(data, size);
  // The split a start makes without reading the snapshots: never a crash, and a member's
  // text reads to the very snapshot the whole reader finds.
  std::optional<std::map<int, std::string>> members;
  try {
    members = wb::savedata::SplitTable(input);
  } catch (const std::exception&) {}
  std::optional<wb::SaveTable> table;
  try {
    table = wb::savedata::FromJson(input);
  } catch (const std::exception&) {
    return 0;
  }
  if (!table) return 0;
  if (members) {
    for (const auto& [stage, text] : *members) {
      auto it = table->find(stage);
      if (it == table->end()) wb::fuzz::Broken("the split finds a snapshot the reader does not", text);
      try {
        if (!(wb::savedata::SnapshotFromJson(text, "a member") == *it->second))
          wb::fuzz::Broken("a split snapshot reads different", text);
      } catch (const std::exception&) {
        wb::fuzz::Broken("a split snapshot does not read", text);
      }
    }
  }
  const std::string written = wb::savedata::ToJson(*table);
  std::optional<wb::SaveTable> again;
  try {
    again = wb::savedata::FromJson(written);
  } catch (const std::exception& e) {
    wb::fuzz::Broken("a written snapshot table does not read back", written);
  }
  if (!again || !SameTables(*table, *again)) wb::fuzz::Broken("a snapshot table reads back different", written);
  if (wb::savedata::ToJson(*again) != written) wb::fuzz::Broken("a snapshot table writes two ways", written);
  return 0;
}
