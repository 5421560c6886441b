#include "persistence/EncryptedFile.h"

#include "persistence/EncryptUtils.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SaveNotice.h"

namespace wb {

EncryptedFile::EncryptedFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string EncryptedFile::FilePath() const { return DataFolder::PathOf(fileName_).string(); }

std::optional<std::string> EncryptedFile::Read() {
  lastContent_.reset();
  if (!DataFolder::Exists(fileName_)) return std::nullopt;
  std::string error;
  lastContent_ = DataFolder::Read(fileName_, &error);
  if (!lastContent_) {
    // Not a damaged file: its content may be all the player's progress. It stays as it is,
    // and this run neither moves nor replaces it.
    unreadable_ = true;
    SaveNotice::SavesCannotBeKept(fileName_ + " could not be read (" + error +
                                  "); it is left as it is and nothing is saved over it until the game starts again");
    return std::nullopt;
  }
  return EncryptUtils::Decrypt(*lastContent_);
}

bool EncryptedFile::LastReadWasNotBase64() const { return lastContent_ && !EncryptUtils::IsBase64(*lastContent_); }

void EncryptedFile::KeepDamaged() {
  if (!lastContent_) return;
  // Another game holds the folder: the file is not replaced in this run, so it needs no copy.
  if (DataFolder::HeldByAnother()) return;
  damagedPending_ = true;
  if (CopyDamaged()) return;
  Log::Warning("the unreadable " + fileName_ + " could not be copied aside; it is not replaced until that succeeds");
}

bool EncryptedFile::CopyDamaged() {
  if (!damagedPending_) return true;
  if (!lastContent_) return false;
  auto kept = DataFolder::KeepDamagedCopy(fileName_, *lastContent_);
  if (!kept) return false;
  damagedPending_ = false;
  Log::Warning("the unreadable " + fileName_ + " is kept as " + *kept);
  return true;
}

void EncryptedFile::WarnOnce(const std::string& text) {
  if (writeFailing_) return;
  writeFailing_ = true;
  Log::Warning(text + "; the game goes on with what it has in memory");
}

bool EncryptedFile::Write(const std::string& text, const std::string& what) {
  if (DataFolder::HeldByAnother()) return false;  // said once at the start
  if (unreadable_) {
    WarnOnce(what + " was not written: " + fileName_ + " could not be read at the start and is left as it is");
    return false;
  }
  if (!CopyDamaged()) {
    WarnOnce(what + " was not written: the unreadable " + fileName_ + " could not be copied aside first");
    return false;
  }
  std::string content;
  try {
    content = EncryptUtils::Encrypt(text);
  } catch (const std::exception& e) {
    WarnOnce(what + " was not written: " + e.what());
    return false;
  }
  std::string error;
  if (!DataFolder::Write(fileName_, content, &error)) {
    WarnOnce(what + " was not written to " + fileName_ + ": " + error);
    return false;
  }
  if (writeFailing_) Log::Info(what + " is written to " + fileName_ + " again");
  writeFailing_ = false;
  return true;
}

}  // namespace wb
