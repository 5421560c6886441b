#pragma once
// The table of stage snapshots kept in save.dat, and its JSON text.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/SaveData.h"

namespace wb {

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
