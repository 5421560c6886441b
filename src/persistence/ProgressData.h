#pragma once
// The player's progress on one stage, and the table of them kept in stage.dat.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wb {

struct ProgressData {
  bool completed = false;  // the stage has been cleared at least once
  bool checkMode = false;  // every clear was played in the check mode (false: cleared without it at least once)
  int star = 0;            // the most stars of any clear, 0 to 3

  static constexpr int MAX_STAR = 3;

  ProgressData() = default;
  ProgressData(bool completed, bool checkMode, int star) : completed(completed), checkMode(checkMode), star(star) {}

  /// The record of a stage never cleared.
  static ProgressData BasicProgressData() { return ProgressData(false, false, 0); }

  friend bool operator==(const ProgressData&, const ProgressData&) = default;
};

/// The record a stage keeps after a clear: the best of what it held and of the new clear. A
/// replay never takes anything away: the most stars stay, and so does the mark of a clear
/// without the check mode (`checkMode` false), whichever mode the replay was played in.
ProgressData BestRecord(const ProgressData& kept, const ProgressData& clear);

/// Progress records by stage index, in the order each stage was first recorded (the file's
/// member order). Replacing a record keeps its place; records are never removed.
class ProgressTable {
 public:
  using Entry = std::pair<int, ProgressData>;

  const ProgressData* Find(int stage) const;
  void Set(int stage, const ProgressData& data);
  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  /// The JSON text of the progress file: compact, members in table order, e.g.
  /// {"0":{"completed":true,"checkMode":true,"star":3}}. Written straight out, in time
  /// linear in the records.
  std::string ToJson() const;
  /// Reads that text in one pass, in time linear in the records. Nothing for the literal
  /// null; raises std::runtime_error for text that is not such a table. Members are matched
  /// by name; a missing one keeps the new record's value, an unknown one is ignored; a stage
  /// named twice keeps its first place and its last record. Records of stages no catalogue
  /// can have (savejson::IsPossibleStage) are left out and counted in `leftOut`.
  static std::optional<ProgressTable> FromJson(std::string_view text, int* leftOut = nullptr);

 private:
  std::vector<Entry> entries_;                      // in file order
  std::unordered_map<int, std::size_t> positions_;  // stage -> its entry: a damaged file may hold any number
};

}  // namespace wb
