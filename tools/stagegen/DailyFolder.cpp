#include "stagegen/DailyFolder.h"

#include <set>
#include <sstream>

#include "stagegen/CatalogueFolder.h"

namespace wb {
std::string DailyFolder::NameOf(const CalendarDate& date) { return "daily_" + date.ToString(); }

bool DailyFolder::Holds(const std::filesystem::path& folder) {
  return std::filesystem::exists(folder / LIST_NAME) && !std::filesystem::exists(folder / CatalogueFolder::LIST_NAME);
}

LoadedDays DailyFolder::Load(const std::filesystem::path& folder) {
  LoadedDays days;
  auto list = CatalogueFolder::ReadText(folder / LIST_NAME);
  if (!list) {
    days.problems.push_back({-1, "days", "cannot read " + (folder / LIST_NAME).string()});
    return days;
  }
  std::istringstream lines(*list);
  std::string line;
  std::set<CalendarDate> seen;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    int index = static_cast<int>(days.stages.size());
    std::string problem;
    auto date = CalendarDate::Parse(line, &problem);
    if (!date) {
      days.problems.push_back({index, "days", problem});
      continue;
    }
    if (!seen.insert(*date).second) {
      days.problems.push_back({index, "days", line + " is listed twice"});
      continue;
    }
    days.dates.push_back(*date);
    days.stages.push_back(CatalogueFolder::ReadStage(folder, NameOf(*date), index, "days", days.problems));
  }
  if (days.dates.empty() && days.problems.empty()) days.problems.push_back({-1, "days", "the list names no date"});
  return days;
}

bool DailyFolder::Write(const std::filesystem::path& folder, const CalendarDate& date, const StageTexts& texts,
                        std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot make " + folder.string() + ": " + ec.message();
    return false;
  }
  std::set<CalendarDate> dates{date};
  if (auto list = CatalogueFolder::ReadText(folder / LIST_NAME)) {
    std::istringstream lines(*list);
    std::string line;
    while (std::getline(lines, line))
      if (auto listed = CalendarDate::Parse(line)) dates.insert(*listed);
  }
  std::string list;
  for (const auto& listed : dates) list += listed.ToString() + "\n";
  const std::string name = NameOf(date);
  return CatalogueFolder::WriteText(folder / (name + ".xml"), texts.map, error) &&
         CatalogueFolder::WriteText(folder / (name + ".json"), texts.pieces, error) &&
         CatalogueFolder::WriteText(folder / LIST_NAME, list, error);
}

}  // namespace wb
