#include "persistence/SnapshotEditions.h"

#include <optional>
#include <string_view>

#include "content/StageFingerprint.h"
#include "persistence/SaveController.h"
#include "persistence/StageController.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextLines.h"

namespace wb {
namespace {

constexpr std::size_t FINGERPRINT_LENGTH = 16;

bool IsFingerprint(std::string_view text) {
  return text.size() == FINGERPRINT_LENGTH && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::map<int, std::string> SnapshotEditions::Parse(const std::string& text, int* damaged) {
  std::map<int, std::string> editions;
  int bad = 0;
  for (std::string_view line : SplitLines(text)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string_view> fields = SplitFields(line);
    std::optional<long> index = fields.size() == 2 ? ParseWholeNumber(fields[0]) : std::nullopt;
    if (!index || *index < 0 || *index > 1'000'000 || !IsFingerprint(fields[1])) {
      ++bad;
      continue;
    }
    editions[static_cast<int>(*index)] = std::string(fields[1]);
  }
  if (damaged) *damaged = bad;
  return editions;
}

std::string SnapshotEditions::Format(const std::map<int, std::string>& editions) {
  std::string text =
      "# The edition of each stage that the snapshots in save.dat are made under:\n"
      "# stage index, fingerprint of the stage's map and piece documents.\n";
  for (const auto& [index, fingerprint] : editions) text += std::to_string(index) + " " + fingerprint + "\n";
  return text;
}

namespace {
// The shipped table by document name ("stages/stage_007.xml"). Hashing every document at each
// start would read the whole catalogue, 600 KiB of memory and a millisecond, for nothing.
// The very bytes built into the program under that name (not a document a test made).
bool IsBuiltIn(const TextResource& document) {
  auto builtIn = Resources::Text(document.name);
  return builtIn && builtIn->text.data() == document.text.data() && builtIn->text.size() == document.text.size();
}

std::string PieceNameOf(const std::string& mapName) {
  return mapName.size() > 4 ? mapName.substr(0, mapName.size() - 4) + ".json" : mapName;
}

std::map<std::string, std::string> ShippedFingerprints() {
  std::map<std::string, std::string> byName;
  auto table = Resources::Text(SnapshotEditions::SHIPPED_FINGERPRINTS);
  if (!table) return byName;
  const std::string folder = std::string(SnapshotEditions::SHIPPED_FINGERPRINTS)
                                 .substr(0, std::string_view(SnapshotEditions::SHIPPED_FINGERPRINTS).rfind('/') + 1);
  for (std::string_view line : SplitLines(table->text)) {
    std::vector<std::string_view> fields = SplitFields(line);
    if (line.empty() || line[0] == '#' || fields.size() < 2 || !IsFingerprint(fields[1])) continue;
    byName[folder + std::string(fields[0]) + ".xml"] = std::string(fields[1]);
  }
  return byName;
}
}  // namespace

std::map<int, std::string> SnapshotEditions::Current(const StageController& stages) {
  std::map<int, std::string> current;
  const auto& maps = stages.MapDatas();
  const auto& pieces = stages.PuzzleDatas();
  const auto shipped = ShippedFingerprints();
  for (int i = 0; i < stages.StageCount() && i < static_cast<int>(maps.size()) && i < static_cast<int>(pieces.size());
       ++i) {
    const auto& map = maps[static_cast<std::size_t>(i)];
    const auto& piece = pieces[static_cast<std::size_t>(i)];
    auto it = shipped.find(map.name);
    if (it != shipped.end() && IsBuiltIn(map) && IsBuiltIn(piece) && piece.name == PieceNameOf(map.name))
      current[i] = it->second;
    else if (Resources::Arrived(map.name) && Resources::Arrived(piece.name))
      current[i] = StageFingerprint(map.text, piece.text);
    // else its documents are still on their way (the browser's late content): not known yet

  }
  return current;
}

void SnapshotEditions::Reconcile(SaveController& saves, const StageController& stages) {
  if (!saves.Loaded()) return;
  const std::map<int, std::string> current = Current(stages);

  // The record of the last run; where it is missing or says nothing of a stage, the
  // snapshot comes from before the record and so from the first edition.
  std::map<int, std::string> first;
  if (auto builtIn = Resources::Text(FIRST_EDITION)) first = Parse(std::string(builtIn->text));
  std::map<int, std::string> recorded;
  if (DataFolder::Exists(FILE_NAME)) {
    std::string error;
    auto text = DataFolder::Read(FILE_NAME, &error);
    int damaged = 0;
    if (text) recorded = Parse(*text, &damaged);
    if (!text || damaged > 0)
      Log::Warning(std::string("the record of stage editions ") + FILE_NAME +
                   (text ? " has " + std::to_string(damaged) + " unreadable lines" : " could not be read: " + error) +
                   "; the snapshots it says nothing of are taken for the first edition");
  }

  auto madeUnder = [&](int stage) -> std::optional<std::string> {
    if (auto it = recorded.find(stage); it != recorded.end()) return it->second;
    if (auto it = first.find(stage); it != first.end()) return it->second;
    return std::nullopt;
  };
  std::vector<int> stale;
  for (int stage : saves.Stages()) {
    auto now = current.find(stage);
    if (now == current.end()) continue;  // not a stage of this catalogue: nothing to lay it on
    if (madeUnder(stage) != now->second) stale.push_back(stage);
  }
  for (int stage : stale)
    Log::Info("stage " + std::to_string(stage) +
              ": its snapshot was made under an earlier edition of the stage, "
              "which has changed since; the stage starts afresh (stars and clears are kept)");
  bool removed = stale.empty() || saves.RemoveSaveDatas(stale);

  // From now on every snapshot is made under the current editions. A stale snapshot that
  // could not be taken out of save.dat keeps its old edition here (or one no stage has), so
  // it is never laid over the new stage at the next start either.
  std::map<int, std::string> record = current;
  // A stage of the catalogue whose edition is not known yet keeps the one recorded.
  for (const auto& [stage, edition] : recorded)
    if (stage < stages.StageCount() && !current.count(stage)) record.emplace(stage, edition);
  if (!removed)
    for (int stage : stale) record[stage] = madeUnder(stage).value_or(std::string(FINGERPRINT_LENGTH, '0'));
  std::string text = Format(record);
  if (DataFolder::HeldByAnother() || DataFolder::Read(FILE_NAME) == text) return;
  std::string error;
  if (!DataFolder::Write(FILE_NAME, Format(record), &error))
    Log::Warning(std::string("the record of stage editions ") + FILE_NAME + " could not be written: " + error);
}

}  // namespace wb
