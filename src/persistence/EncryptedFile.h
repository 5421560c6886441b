#pragma once
// One of the game's enciphered save files in the data folder, read and written whole.
// It guards the player's data: every write replaces the file atomically; a file that failed
// to load is copied aside under its time ("<name>.damaged-<time>") before anything replaces
// it; and a file that is there but cannot be read at all is never replaced in that run.
#include <optional>
#include <string>

namespace wb {

class EncryptedFile {
 public:
  explicit EncryptedFile(std::string fileName);

  const std::string& FileName() const { return fileName_; }
  /// The full path in the data folder.
  std::string FilePath() const;

  /// The deciphered text; nothing when there is no file, and nothing as well when the file
  /// is there but cannot be read (no permission, an input/output error): the player is then
  /// told, and the file is left as it is and not written in this run. Raises CipherError
  /// when the file's content cannot be deciphered.
  std::optional<std::string> Read();
  /// Whether the file last read held text that is not Base64, and so nothing this game
  /// wrote; it deciphers to the empty text but may be worth keeping.
  bool LastReadWasNotBase64() const;

  /// Call when the file that was just read cannot be used: copies it aside, or, if that
  /// fails, remembers to do so before the next write may replace it.
  void KeepDamaged();

  /// Enciphers `text` and replaces the file. Never raises: a failure is logged as a warning
  /// (naming `what`, e.g. "the progress"), once until a write succeeds again, and gives
  /// false. While a damaged file could not be kept aside, or after the file could not be
  /// read, the file is not replaced.
  bool Write(const std::string& text, const std::string& what);

 private:
  bool CopyDamaged();
  void WarnOnce(const std::string& text);

  std::string fileName_;
  std::optional<std::string> lastContent_;  // the raw file as last read
  bool damagedPending_ = false;             // a damaged file still waits to be kept aside
  bool unreadable_ = false;                 // the file is there but could not be read: hands off
  bool writeFailing_ = false;               // the last write failed and was reported
};

}  // namespace wb
