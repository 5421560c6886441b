// The file of the days' JSON after deciphering. A text the reader takes must write back to a
// text that reads to the same days (those worth keeping: cleared or begun) and writes to the
// same bytes.
#include "FuzzSupport.h"
#include "persistence/DailyController.h"

namespace {

bool SameDays(const std::map<wb::CalendarDate, wb::DailyController::Day>& a,
              const std::map<wb::CalendarDate, wb::DailyController::Day>& b) {
  auto kept = [](const auto& day) { return day.progress.completed || day.snapshot; };
  auto i = a.begin(), j = b.begin();
  for (;; ++i, ++j) {
    while (i != a.end() && !kept(i->second)) ++i;
    while (j != b.end() && !kept(j->second)) ++j;
    if (i == a.end() || j == b.end()) return i == a.end() && j == b.end();
    if (i->first != j->first || !(i->second.progress == j->second.progress) ||
        !i->second.snapshot != !j->second.snapshot || i->second.fingerprint != j->second.fingerprint ||
        (i->second.snapshot && !(*i->second.snapshot == *j->second.snapshot)))
      return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::fuzz::Quiet();
  std::map<wb::CalendarDate, wb::DailyController::Day> days;
  try {
    days = wb::DailyController::FromJson(std::string(wb::fuzz::Input(data, size)));
  } catch (const std::exception&) {
    return 0;
  }
  for (const auto& [date, day] : days)
    if (day.progress.star < 0 || day.progress.star > wb::ProgressData::MAX_STAR)
      wb::fuzz::Broken("a star count out of range");
  const std::string written = wb::DailyController::ToJson(days);
  std::map<wb::CalendarDate, wb::DailyController::Day> again;
  try {
    again = wb::DailyController::FromJson(written);
  } catch (const std::exception&) {
    wb::fuzz::Broken("written days do not read back", written);
  }
  if (!SameDays(days, again)) wb::fuzz::Broken("the days read back different", written);
  if (wb::DailyController::ToJson(again) != written) wb::fuzz::Broken("the days write two ways", written);
  return 0;
}
