#pragma once
// What a data folder holds, read the way the game reads it: whether every save file
// deciphers to valid JSON of its kind, and the player's progress and coins.
#include <filesystem>
#include <optional>
#include <string>

namespace wb::tools {

struct SaveInspection {
  bool valid = true;    // every file there deciphers and parses
  std::string problem;  // the first file that does not, and why
  int completed = 0;    // stages cleared
  int recorded = 0;     // progress records
  int snapshots = 0;    // unfinished stages
  long long coins = 0;  // the balance in prefs.json (0 without one)
  int starSum = 0;      // stars of all cleared stages

  /// One line of JSON: {"valid":true,"completed":3,...}.
  std::string ToJson() const;
};

/// Reads stage.dat, save.dat and prefs.json in `folder` (a missing file is no fault).
SaveInspection InspectFolder(const std::filesystem::path& folder);
/// The deciphered text of one save file, or nothing with the reason in `error`.
std::optional<std::string> DecipherFile(const std::filesystem::path& file, std::string& error);

}  // namespace wb::tools
