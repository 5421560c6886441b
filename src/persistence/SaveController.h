#pragma once
// The snapshot store: one snapshot per unfinished stage, so a stage the player leaves is
// resumed exactly where it stood. The whole table is mirrored into save.dat every time an
// entry is stored or removed.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/EncryptedFile.h"
#include "persistence/SaveData.h"
#include "platform/IInitializeble.h"

namespace wb {

class SaveController : public IInitializeble {
 public:
  static constexpr const char* FILE_NAME = "save.dat";

  SaveController();

  /// The full path of save.dat.
  std::string FilePath() const { return file.FilePath(); }

  /// Loads the table; once, at start-up, after the stage catalogue.
  void Initialize() override { Load(); }
  /// Fills the table from save.dat. A file that cannot be used gives a warning, an empty
  /// table, and is kept aside as save.dat.damaged. Never raises.
  void Load();
  /// Loads the file again, keeping this run's own snapshot of `stage` (the one being
  /// played, whose blocks work on its records) in place of the stored one. Writes nothing.
  void LoadKeeping(int stage);
  /// Writes the whole table, once it exists. Never raises: a failed write is a warning and
  /// the table stays in memory.
  void Save();

  /// The stored snapshot itself (shared, not a copy), if the stage has one.
  bool GetSaveData(int stage, std::shared_ptr<SaveData>& saveData) const;
  /// Stores (adds or replaces) the snapshot and writes the file. Nothing without a table.
  void SetSaveData(int stage, std::shared_ptr<SaveData> saveData);
  /// Removes the stage's snapshot if it has one and writes the file either way.
  void RemoveSaveData(int stage);
  /// Removes the snapshots of these stages and writes the file once. False when the file
  /// could not be written (the snapshots are gone from the table all the same).
  bool RemoveSaveDatas(const std::vector<int>& stages);

  /// The table; nothing before Initialize.
  const std::optional<SaveTable>& SaveDatas() const { return saveDatas; }

 private:
  std::optional<SaveTable> saveDatas;
  EncryptedFile file;
};

}  // namespace wb
