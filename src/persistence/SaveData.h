#pragma once
// The snapshot of one unfinished stage, and the table of them kept in save.dat.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/LetterBoardCS.h"
#include "pieces/PuzzleFitData.h"
#include "play/GameMode.h"

namespace wb {

/// Filled in place by its users: the store shares the very object (through shared_ptr), so
/// a change to it, or to a placement record inside it, reaches the file at the next write.
/// Placement records are referred to by address while the snapshot lives, so the list is
/// built once whole and not resized afterwards.
struct SaveData {
  float elapsedTime = 0.0f;                                 // seconds used on the time bar
  GameMode gameMode = GameMode::Check;                      // the mode the stage was begun in
  std::optional<std::vector<PuzzleFitData>> puzzleFitDatas;  // one per block; absent until built
  std::optional<std::vector<LetterBoardCS>> boardStates;     // 90 cells in row order; absent until saved

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

/// Snapshots by stage index.
using SaveTable = std::map<int, std::shared_ptr<SaveData>>;

namespace savedata {
/// The JSON text of the snapshot file: compact, members in their fixed order, enumerations
/// as integers, null for absent lists, elapsedTime in its shortest form that reads back to
/// the same float, always with a decimal point or an exponent.
std::string ToJson(const SaveTable& table);
/// Reads that text. Nothing for the literal null; raises std::runtime_error (or a
/// nlohmann::json exception) for text that is not such a table. Members are matched by name;
/// a missing one keeps the new record's value (notFitIndex -1), an unknown one is ignored.
/// Snapshots of stages no catalogue can have (savejson::IsPossibleStage) are left out
/// unread and counted in `leftOut`.
std::optional<SaveTable> FromJson(std::string_view text, int* leftOut = nullptr);
/// One snapshot's text, as ToJson writes it inside the table.
void AppendSnapshotJson(std::string& text, const SaveData& data);
/// Reads one snapshot's text (`what` names it in a failure); raises as FromJson does.
SaveData SnapshotFromJson(std::string_view text, const std::string& what);
/// The table's members without reading them: each stage's snapshot text as it stands, so a
/// start reads only the snapshot of the stage it opens and the others are written back as
/// they were. Nothing for the literal null; raises FormatError for text that is not an
/// object of stage members (what is inside a snapshot is checked when it is read). A stage
/// named twice keeps its last text; stages no catalogue can have are left out and counted
/// in `leftOut`.
std::optional<std::map<int, std::string>> SplitTable(std::string_view text, int* leftOut = nullptr);
/// The elapsedTime form on its own (also used by tests).
std::string FloatText(float value);
/// The same through printf and strtof, for standard libraries without a floating-point
/// to_chars (the browser build's). Its digits are as few, its notation may differ.
std::string FloatTextByPrintf(float value);
}  // namespace savedata

}  // namespace wb
