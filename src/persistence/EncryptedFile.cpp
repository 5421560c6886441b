#include "persistence/EncryptedFile.h"

#include <stdexcept>

#include "persistence/EncryptUtils.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace wb {

EncryptedFile::EncryptedFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string EncryptedFile::FilePath() const { return DataFolder::PathOf(fileName_).string(); }

std::optional<std::string> EncryptedFile::Read() {
  lastContent_.reset();
  if (!DataFolder::Exists(fileName_)) return std::nullopt;
  std::string error;
  lastContent_ = DataFolder::Read(fileName_, &error);
  if (!lastContent_) throw std::runtime_error(fileName_ + " could not be read: " + error);
  return EncryptUtils::Decrypt(*lastContent_);
}

bool EncryptedFile::LastReadWasNotBase64() const {
  return lastContent_ && !EncryptUtils::IsBase64(*lastContent_);
}

void EncryptedFile::KeepDamaged() {
  damagedPending_ = true;
  if (CopyDamaged()) {
    Log::Warning("the unreadable " + fileName_ + " is kept as " + DamagedFileName());
  } else {
    Log::Warning("the unreadable " + fileName_ + " could not be kept as " + DamagedFileName() +
                 "; it is not replaced until that succeeds");
  }
}

bool EncryptedFile::CopyDamaged() {
  if (!damagedPending_) return true;
  // A file that could not even be read is moved aside instead of copied.
  const bool kept = lastContent_ ? DataFolder::Write(DamagedFileName(), *lastContent_)
                                 : DataFolder::Rename(fileName_, DamagedFileName());
  if (kept) damagedPending_ = false;
  return kept;
}

bool EncryptedFile::Write(const std::string& text, const std::string& what) {
  if (!CopyDamaged()) {
    Log::Warning(what + " was not written: the unreadable " + fileName_ + " could not be kept as " +
                 DamagedFileName() + " first; the game goes on with what it has in memory");
    return false;
  }
  std::string content;
  try {
    content = EncryptUtils::Encrypt(text);
  } catch (const std::exception& e) {
    Log::Warning(what + " was not written: " + e.what() + "; the game goes on with what it has in memory");
    return false;
  }
  std::string error;
  if (!DataFolder::Write(fileName_, content, &error)) {
    Log::Warning(what + " was not written to " + fileName_ + ": " + error +
                 "; the game goes on with what it has in memory");
    return false;
  }
  return true;
}

}  // namespace wb
