#include "persistence/StageController.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/TextLines.h"

namespace wb {
namespace {

std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \t\r\n");
  return line.substr(first, last - first + 1);
}

}  // namespace

StageController::StageController() : file(FILE_NAME) {}

void StageController::SetStageDatas(std::vector<TextResource> maps, std::vector<TextResource> puzzles) {
  mapDatas = std::move(maps);
  puzzleDatas = std::move(puzzles);
}

int StageController::LoadBuiltInCatalogue(const std::string& folder) {
  mapDatas.clear();
  puzzleDatas.clear();
  const std::string catalogueName = folder + "/" + CATALOGUE_FILE;
  auto catalogue = Resources::Text(catalogueName);
  if (!catalogue) {
    Log::Error("the stage catalogue " + catalogueName + " is missing; there are no stages");
    return 0;
  }
  for (std::string_view line : SplitLines(catalogue->text)) {
    const std::string stem = Trimmed(std::string(line));
    if (stem.empty() || stem.front() == '#') continue;
    std::string base = folder;
    base += '/';
    base += stem;
    auto map = Resources::Text(base + ".xml");
    auto puzzle = Resources::Text(base + ".json");
    if (!map || !puzzle) {
      Log::Error("stage \"" + stem + "\" of the catalogue is left out: its " +
                 (!map ? (!puzzle ? "map and piece documents are" : "map document is") : "piece document is") +
                 " missing");
      continue;
    }
    mapDatas.push_back(*map);
    puzzleDatas.push_back(*puzzle);
  }
  return static_cast<int>(mapDatas.size());
}

void StageController::Initialize() {
  if (mapDatas.size() != puzzleDatas.size())
    Log::Error("the stage catalogue has " + std::to_string(mapDatas.size()) + " map documents but " +
               std::to_string(puzzleDatas.size()) + " piece documents; only complete stages are used");
  // A stage needs both documents: counting only complete ones keeps every index valid.
  stageCount = static_cast<int>(std::min(mapDatas.size(), puzzleDatas.size()));
  LoadProgressDatas();
  activeStage = lastUnlockStage;
}

void StageController::LoadProgressDatas() {
  progressDatas = ProgressTable{};
  try {
    auto text = file.Read();
    if (!text) {
      lastUnlockStage = 0;
    } else if (text->empty()) {
      // Text that is not Base64 is nothing this game wrote; keep it in case it is the
      // player's file after all.
      if (file.LastReadWasNotBase64()) file.KeepDamaged();
    } else {
      int leftOut = 0;
      if (auto table = ProgressTable::FromJson(*text, &leftOut)) progressDatas = std::move(*table);
      if (leftOut > 0) {
        Log::Warning(std::string(FILE_NAME) + " holds " + std::to_string(leftOut) +
                     " records of stages no catalogue has; they are left out");
        file.KeepDamaged();
      }
    }
  } catch (const std::exception& e) {
    Log::Warning(std::string("the progress file ") + FILE_NAME + " could not be loaded: " + e.what() +
                 "; starting with no progress");
    progressDatas = ProgressTable{};
    lastUnlockStage = 0;
    file.KeepDamaged();
  }
  ComputeLastUnlockStage();
}

void StageController::ComputeLastUnlockStage() {
  if (stageCount == 0) return;
  // The first stage not yet cleared is open; a clear after a gap does not count.
  for (int i = 0;; ++i) {
    lastUnlockStage = i;
    const ProgressData* record = progressDatas ? progressDatas->Find(i) : nullptr;
    if (!record || !record->completed || i + 1 >= stageCount) return;
  }
}

ProgressData StageController::GetProgressData(int index) {
  if (!progressDatas) return ProgressData::BasicProgressData();
  if (const ProgressData* record = progressDatas->Find(index)) return *record;
  progressDatas->Set(index, ProgressData::BasicProgressData());
  return ProgressData::BasicProgressData();
}

void StageController::SetProgressData(int stageIndex, ProgressData progressData) {
  if (!progressDatas) {
    // Before the file is loaded a write would replace the player's progress with one record.
    Log::Warning("progress of stage " + std::to_string(stageIndex) +
                 " was set before the progress was loaded; not saved");
    return;
  }
  progressDatas->Set(stageIndex, progressData);
  Save();
}

void StageController::Save() {
  if (!progressDatas) return;
  // A clear pays its coins into the preferences just before it records itself here: they go
  // to the disk first, so that no kill or power cut between the two files keeps the clear and
  // loses what it paid.
  Prefs::Flush();
  file.Write(progressDatas->ToJson(), "the progress");
}

TextResource StageController::StageDocument(const std::vector<TextResource>& documents, const char* kind) const {
  if (activeStage < 0 || activeStage >= stageCount || static_cast<std::size_t>(activeStage) >= documents.size()) {
    Log::Error("stage " + std::to_string(activeStage) + " has no " + kind + " document (the catalogue has " +
               std::to_string(stageCount) + " stages)");
    return TextResource{};
  }
  return documents[static_cast<std::size_t>(activeStage)];
}

TextResource StageController::GetActiveMapData() const {
  if (dailyTexts_) return TextResource{"daily.xml", dailyTexts_->map};
  return StageDocument(mapDatas, "map");
}

TextResource StageController::GetActivePuzzleData() const {
  if (dailyTexts_) return TextResource{"daily.json", dailyTexts_->pieces};
  return StageDocument(puzzleDatas, "piece");
}

}  // namespace wb
