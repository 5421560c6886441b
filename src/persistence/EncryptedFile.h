#pragma once
// One of the game's enciphered save files in the data folder, read and written whole.
// It guards the player's data: every write replaces the file atomically, and a file that
// failed to load is kept beside the original as "<name>.damaged" before anything replaces it.
#include <optional>
#include <string>

namespace wb {

class EncryptedFile {
 public:
  explicit EncryptedFile(std::string fileName);

  const std::string& FileName() const { return fileName_; }
  std::string DamagedFileName() const { return fileName_ + ".damaged"; }
  /// The full path in the data folder.
  std::string FilePath() const;

  /// The deciphered text; nothing when there is no file. Raises (CipherError or
  /// std::runtime_error) when the file cannot be read or deciphered.
  std::optional<std::string> Read();
  /// Whether the file last read held text that is not Base64, and so nothing this game
  /// wrote; it deciphers to the empty text but may be worth keeping.
  bool LastReadWasNotBase64() const;

  /// Call when the file that was just read cannot be used: copies it to the damaged name,
  /// or, if that fails, remembers to do so before the next write may replace it.
  void KeepDamaged();

  /// Enciphers `text` and replaces the file. Never raises: a failure is logged as a warning
  /// (naming `what`, e.g. "the progress") and gives false. While a damaged file could not
  /// be kept aside, the file is not replaced.
  bool Write(const std::string& text, const std::string& what);

 private:
  bool CopyDamaged();

  std::string fileName_;
  std::optional<std::string> lastContent_;  // the raw file as last read; nothing if unreadable
  bool damagedPending_ = false;            // a damaged file still waits to be kept aside
};

}  // namespace wb
