// The progress table's JSON after deciphering. A text the reader takes must write back to a
// text that reads to the same records, in the same order, and writes to the same bytes.
#include <algorithm>

#include "FuzzSupport.h"
#include "persistence/ProgressData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::fuzz::Quiet();
  std::optional<wb::ProgressTable> table;
  try {
    table = wb::ProgressTable::FromJson(wb::fuzz::Input(data, size));
  } catch (const std::exception&) {
    return 0;
  }
  if (!table) return 0;
  for (const auto& [stage, record] : *table)
    if (record.star < 0 || record.star > wb::ProgressData::MAX_STAR) wb::fuzz::Broken("a star count out of range");
  const std::string written = table->ToJson();
  std::optional<wb::ProgressTable> again;
  try {
    again = wb::ProgressTable::FromJson(written);
  } catch (const std::exception&) {
    wb::fuzz::Broken("written progress does not read back", written);
  }
  if (!again || !std::equal(table->begin(), table->end(), again->begin(), again->end()))
    wb::fuzz::Broken("progress reads back different", written);
  if (again->ToJson() != written) wb::fuzz::Broken("progress writes two ways", written);
  return 0;
}
