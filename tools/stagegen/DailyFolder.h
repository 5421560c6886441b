#pragma once
// A folder of stages of the day: daily.txt (one date a line, YYYY-MM-DD, in order) and the
// two documents of each day, daily_<date>.xml and daily_<date>.json, in the catalogue's
// formats.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/CalendarDate.h"
#include "wordgen/DailyStage.h"
#include "wordgen/Stage.h"
#include "wordgen/StageValidator.h"

namespace wb {

struct LoadedDays {
  std::vector<CalendarDate> dates;           ///< as listed
  std::vector<std::optional<Stage>> stages;  ///< one per date; empty where a document is broken
  std::vector<Violation> problems;           ///< listing and reading problems
};

class DailyFolder {
 public:
  static constexpr const char* LIST_NAME = "daily.txt";

  /// "daily_2027-01-03".
  static std::string NameOf(const CalendarDate& date);
  /// Whether the folder holds days rather than a catalogue.
  static bool Holds(const std::filesystem::path& folder);

  static LoadedDays Load(const std::filesystem::path& folder);
  /// Writes the day's documents and adds the date to the list. False with a reason when a
  /// file cannot be written.
  static bool Write(const std::filesystem::path& folder, const CalendarDate& date, const StageTexts& texts,
                    std::string& error);
};

}  // namespace wb
