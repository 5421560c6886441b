#pragma once
// The snapshot store: one snapshot per unfinished stage, so a stage the player leaves is
// resumed exactly where it stood. The whole table is mirrored into save.dat every time an
// entry is stored or removed. A snapshot is read from its text only when it is first asked
// for (a veteran's file holds one for nearly every stage, and a start opens one); until then
// its text is written back as it was read.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/EncryptedFile.h"
#include "persistence/SaveTable.h"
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

  /// The whole table, every snapshot read; nothing before Initialize.
  const std::optional<SaveTable>& SaveDatas() const;
  /// The stages that have a snapshot, in order, without reading them.
  std::vector<int> Stages() const;
  /// Whether the table is there (after Initialize).
  bool Loaded() const { return saveDatas.has_value(); }

 private:
  /// Reads the stage's snapshot from its text, if it is still unread. A snapshot that cannot
  /// be read is dropped with a warning, and the file kept aside.
  void Read(int stage) const;
  std::string TableText() const;

  // Reading a snapshot on demand changes what the store holds, not what it is: the const
  // questions (GetSaveData, SaveDatas) may read.
  mutable std::optional<SaveTable> saveDatas;  // the snapshots read so far
  mutable std::map<int, std::string> unread_;  // the others, as their text stood in the file
  mutable EncryptedFile file;
};

}  // namespace wb
