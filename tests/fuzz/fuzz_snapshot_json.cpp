// The snapshot table's JSON after deciphering. A text the reader takes must write back to
// a text that reads to the same table and writes to the same bytes again.
#include "FuzzSupport.h"
#include "persistence/SaveData.h"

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
  std::optional<wb::SaveTable> table;
  try {
    table = wb::savedata::FromJson(wb::fuzz::Input(data, size));
  } catch (const std::exception&) {
    return 0;
  }
  if (!table) return 0;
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
