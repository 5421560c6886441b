// editions.txt, the record of which edition of each stage the snapshots were made under.
// Reading any text gives a record whose written form reads back to the same record and
// writes the same text again.
#include "FuzzSupport.h"
#include "persistence/SnapshotEditions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::fuzz::Quiet();
  int damaged = 0;
  const auto editions = wb::SnapshotEditions::Parse(std::string(wb::fuzz::Input(data, size)), &damaged);
  if (damaged < 0) wb::fuzz::Broken("a negative count of damaged lines");
  const std::string written = wb::SnapshotEditions::Format(editions);
  int again = 0;
  const auto reread = wb::SnapshotEditions::Parse(written, &again);
  if (again != 0) wb::fuzz::Broken("the written record has damaged lines", written);
  if (reread != editions) wb::fuzz::Broken("the record reads back different", written);
  if (wb::SnapshotEditions::Format(reread) != written) wb::fuzz::Broken("the record writes two ways", written);
  return 0;
}
