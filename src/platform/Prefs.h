#pragma once
// The preference store: a few named integers, kept as one JSON object in prefs.json in the
// data folder. Writes go to memory; the engine flushes the file at the end of a frame in
// which something changed and when the application pauses or quits.
#include <map>
#include <string>

namespace wb {

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  /// Reads prefs.json; a damaged file is copied aside (DataFolder::KeepDamagedCopy) and the
  /// store starts empty. A file that is there but cannot be read is left alone: the store
  /// starts empty and never writes it in this run.
  static void Load();
  static int GetInt(const std::string& key, int fallback = 0);
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes the file now if anything changed since the last write.
  static void Flush();
  static bool Dirty();
};

}  // namespace wb
