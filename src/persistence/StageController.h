#pragma once
// The stage catalogue and the player's progress: which stages exist, which one is being
// played (the active stage), how far the player has got (the last unlocked stage), and per
// stage whether it was cleared, in which mode and with how many stars (kept in stage.dat).
// Stages are numbered from 0 in catalogue order; the player sees the number plus one.
#include <optional>
#include <string>
#include <vector>

#include "persistence/EncryptedFile.h"
#include "persistence/ProgressData.h"
#include "platform/Component.h"
#include "platform/IInitializeble.h"
#include "platform/Resources.h"
#include "wordgen/DailyStage.h"

namespace wb {

class StageController : public Component, public IInitializeble {
 public:
  static constexpr const char* FILE_NAME = "stage.dat";
  /// The built-in catalogue: one stage stem per line; each stem has <folder>/<stem>.xml (the
  /// map document) and <folder>/<stem>.json (the piece document).
  static constexpr const char* CATALOGUE_FOLDER = "stages";
  static constexpr const char* CATALOGUE_FILE = "catalogue.txt";

  StageController();

  /// The two documents of every stage, index = stage; set with the scene, before Initialize.
  void SetStageDatas(std::vector<TextResource> mapDatas, std::vector<TextResource> puzzleDatas);
  /// Fills both arrays from the built-in catalogue in `folder`, in catalogue order. A stem
  /// whose documents are missing is logged as an error and left out. Returns the count.
  int LoadBuiltInCatalogue(const std::string& folder = CATALOGUE_FOLDER);
  const std::vector<TextResource>& MapDatas() const { return mapDatas; }
  const std::vector<TextResource>& PuzzleDatas() const { return puzzleDatas; }

  /// The full path of stage.dat.
  std::string FilePath() const { return file.FilePath(); }

  /// Once at start-up: counts the stages, loads the progress, makes the last unlocked stage
  /// the active one. Never raises.
  void Initialize() override;
  /// Reads stage.dat into the records and recomputes LastUnlockStage. A file that cannot be
  /// used gives a warning, empty progress, and is kept aside as stage.dat.damaged.
  void LoadProgressDatas();

  /// The record of a stage; a stage without one gets the basic record, added (not saved).
  ProgressData GetProgressData(int index);
  ProgressData GetActiveProgressData() { return GetProgressData(activeStage); }
  /// Replaces (or adds) the record, then saves.
  void SetProgressData(int stageIndex, ProgressData progressData);
  /// Writes every record to stage.dat, once they are loaded, after the changed preferences
  /// (the coins a clear paid reach the disk no later than the clear). Never raises: a failed
  /// write is a warning and the records stay in memory.
  void Save();
  /// The records in file order; nothing before they are loaded.
  const std::optional<ProgressTable>& ProgressDatas() const { return progressDatas; }

  /// The active stage's documents. An active stage outside the catalogue is logged as an
  /// error and gives an empty document, which the reader then rejects.
  TextResource GetActiveMapData() const;
  TextResource GetActivePuzzleData() const;
  /// While a stage of the day is played its documents stand for the active stage's (none:
  /// the catalogue's again). They must outlive their use here.
  void SetDailyDocuments(const StageTexts* texts) { dailyTexts_ = texts; }
  bool PlayingDaily() const { return dailyTexts_ != nullptr; }

  int StageCount() const { return stageCount; }
  void SetStageCount(int count) { stageCount = count; }
  int ActiveStage() const { return activeStage; }
  void SetActiveStage(int stage) { activeStage = stage; }
  int LastUnlockStage() const { return lastUnlockStage; }
  void SetLastUnlockStage(int stage) { lastUnlockStage = stage; }

 private:
  void ComputeLastUnlockStage();
  TextResource StageDocument(const std::vector<TextResource>& documents, const char* kind) const;

  std::vector<TextResource> mapDatas;
  std::vector<TextResource> puzzleDatas;
  std::optional<ProgressTable> progressDatas;  // present once loaded
  int stageCount = 0;
  int activeStage = 0;
  int lastUnlockStage = 0;
  const StageTexts* dailyTexts_ = nullptr;
  EncryptedFile file;
};

}  // namespace wb
