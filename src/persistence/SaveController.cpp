#include "persistence/SaveController.h"

#include "platform/Log.h"

namespace wb {

SaveController::SaveController() : file(FILE_NAME) {}

void SaveController::Load() {
  saveDatas = SaveTable{};
  try {
    auto text = file.Read();
    if (text && text->empty()) {
      // Text that is not Base64 is nothing this game wrote; keep it in case it is the
      // player's file after all.
      if (file.LastReadWasNotBase64()) file.KeepDamaged();
    } else if (text) {
      int leftOut = 0;
      if (auto table = savedata::FromJson(*text, &leftOut)) saveDatas = std::move(*table);
      if (leftOut > 0) {
        Log::Warning(std::string(FILE_NAME) + " holds " + std::to_string(leftOut) +
                     " snapshots of stages no catalogue has; they are left out");
        file.KeepDamaged();
      }
    }
  } catch (const std::exception& e) {
    Log::Warning(std::string("the snapshot file ") + FILE_NAME + " could not be loaded: " + e.what() +
                 "; starting with no snapshots");
    saveDatas = SaveTable{};
    file.KeepDamaged();
  }
}

void SaveController::LoadKeeping(int stage) {
  std::shared_ptr<SaveData> own;
  const bool had = GetSaveData(stage, own);
  Load();
  if (had && saveDatas) (*saveDatas)[stage] = std::move(own);
}

void SaveController::Save() {
  if (!saveDatas) return;
  file.Write(savedata::ToJson(*saveDatas), "the stage snapshots");
}

bool SaveController::GetSaveData(int stage, std::shared_ptr<SaveData>& saveData) const {
  saveData.reset();
  if (!saveDatas) return false;
  auto it = saveDatas->find(stage);
  if (it == saveDatas->end()) return false;
  saveData = it->second;
  return true;
}

void SaveController::SetSaveData(int stage, std::shared_ptr<SaveData> saveData) {
  if (!saveDatas) return;
  if (!saveData) {
    // An empty entry would read back as a broken file; keep what is stored.
    Log::Warning("no snapshot was given for stage " + std::to_string(stage) + "; nothing stored");
    return;
  }
  (*saveDatas)[stage] = std::move(saveData);
  Save();
}

bool SaveController::RemoveSaveDatas(const std::vector<int>& stages) {
  if (!saveDatas) return false;
  for (int stage : stages) saveDatas->erase(stage);
  return file.Write(savedata::ToJson(*saveDatas), "the stage snapshots");
}

void SaveController::RemoveSaveData(int stage) {
  if (!saveDatas) return;
  saveDatas->erase(stage);
  Save();
}

}  // namespace wb
