#include "persistence/SaveController.h"

#include <algorithm>

#include "platform/Log.h"

namespace wb {

SaveController::SaveController() : file(FILE_NAME) {}

void SaveController::Load() {
  saveDatas = SaveTable{};
  unread_.clear();
  try {
    auto text = file.Read();
    if (text && text->empty()) {
      // Text that is not Base64 is nothing this game wrote; keep it in case it is the
      // player's file after all.
      if (file.LastReadWasNotBase64()) file.KeepDamaged();
    } else if (text) {
      int leftOut = 0;
      if (auto members = savedata::SplitTable(*text, &leftOut)) unread_ = std::move(*members);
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
    unread_.clear();
    file.KeepDamaged();
  }
}

void SaveController::Read(int stage) const {
  auto it = unread_.find(stage);
  if (it == unread_.end() || !saveDatas) return;
  const std::string text = std::move(it->second);
  unread_.erase(it);
  try {
    (*saveDatas)[stage] =
        std::make_shared<SaveData>(savedata::SnapshotFromJson(text, "snapshot of stage " + std::to_string(stage)));
  } catch (const std::exception& e) {
    // The other snapshots are sound: only this stage starts afresh, and the file that held it
    // is kept aside before it is replaced.
    Log::Warning("the snapshot of stage " + std::to_string(stage) + " in " + FILE_NAME +
                 " could not be read: " + e.what() + "; the stage starts afresh");
    file.KeepDamaged();
  }
}

const std::optional<SaveTable>& SaveController::SaveDatas() const {
  while (!unread_.empty()) Read(unread_.begin()->first);
  return saveDatas;
}

std::vector<int> SaveController::Stages() const {
  std::vector<int> stages;
  if (!saveDatas) return stages;
  for (const auto& [stage, data] : *saveDatas) stages.push_back(stage);
  for (const auto& [stage, text] : unread_) stages.push_back(stage);
  std::sort(stages.begin(), stages.end());
  return stages;
}

std::string SaveController::TableText() const {
  // In stage order, as the whole table was always written: the snapshots read in this run
  // written out again, the others copied as they were read.
  std::string text;
  std::size_t size = 64 + saveDatas->size() * 2048;
  for (const auto& [stage, raw] : unread_) size += raw.size() + 8;
  text.reserve(size);
  text += '{';
  auto read = saveDatas->begin();
  auto raw = unread_.begin();
  while (read != saveDatas->end() || raw != unread_.end()) {
    const bool takeRaw = read == saveDatas->end() || (raw != unread_.end() && raw->first < read->first);
    const int stage = takeRaw ? raw->first : read->first;
    if (!takeRaw && !read->second) {  // the store never holds one; a missing snapshot is left out
      ++read;
      continue;
    }
    if (text.size() > 1) text += ',';
    text += '"';
    text += std::to_string(stage);
    text += "\":";
    if (takeRaw) text += (raw++)->second;
    else savedata::AppendSnapshotJson(text, *(read++)->second);
  }
  text += '}';
  return text;
}

void SaveController::LoadKeeping(int stage) {
  std::shared_ptr<SaveData> own;
  const bool had = GetSaveData(stage, own);
  Load();
  if (had && saveDatas) {
    unread_.erase(stage);
    (*saveDatas)[stage] = std::move(own);
  }
}

void SaveController::Save() {
  if (!saveDatas) return;
  file.Write(TableText(), "the stage snapshots");
}

bool SaveController::GetSaveData(int stage, std::shared_ptr<SaveData>& saveData) const {
  saveData.reset();
  if (!saveDatas) return false;
  Read(stage);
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
  unread_.erase(stage);
  (*saveDatas)[stage] = std::move(saveData);
  Save();
}

bool SaveController::RemoveSaveDatas(const std::vector<int>& stages) {
  if (!saveDatas) return false;
  for (int stage : stages) {
    saveDatas->erase(stage);
    unread_.erase(stage);
  }
  return file.Write(TableText(), "the stage snapshots");
}

void SaveController::RemoveSaveData(int stage) {
  if (!saveDatas) return;
  saveDatas->erase(stage);
  unread_.erase(stage);
  Save();
}

}  // namespace wb
