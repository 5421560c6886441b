#pragma once
// Files in the application's private data folder, read and written whole.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wb {

class DataFolder {
 public:
  /// The folder every save file lives in. Set once at start-up (--data-dir or the default).
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();
  /// $XDG_DATA_HOME/wordblocks, else ~/.local/share/wordblocks, else ./wordblocks-data.
  static std::filesystem::path DefaultRoot();

  static std::filesystem::path PathOf(const std::string& fileName);
  static bool Exists(const std::string& fileName);
  /// The whole file, or nothing when it cannot be read (the reason goes into `error`).
  static std::optional<std::string> Read(const std::string& fileName, std::string* error = nullptr);
  /// Replaces the file atomically: write a temporary file beside it, flush it to the disk,
  /// rename it over, flush the folder (so the new name survives a power cut; that last flush
  /// runs off the calling thread, see WaitForFolderSyncs). False, with
  /// the reason in `error`, when any step up to the rename fails; the old file is then
  /// untouched.
  static bool Write(const std::string& fileName, const std::string& content,
                    std::string* error = nullptr);
  /// Renames the file to `newName`, replacing what was there; false if that fails.
  static bool Rename(const std::string& fileName, const std::string& newName);
  /// Keeps `content`, a file that could not be used, as "<fileName>.damaged-<UTC time>" so
  /// that nothing the player had is lost when the file is replaced; only the newest
  /// DAMAGED_COPIES copies of one file stay. The copy's name, or nothing if it failed.
  static std::optional<std::string> KeepDamagedCopy(const std::string& fileName, const std::string& content);
  static constexpr int DAMAGED_COPIES = 5;
  static bool Remove(const std::string& fileName);
  /// Called after every write, rename or removal (the browser copies the folder to its
  /// persistent storage then).
  static void SetChangeHook(std::function<void()> hook);

  /// The names in the folder that begin with `prefix`, sorted.
  static std::vector<std::string> List(const std::string& prefix);

  /// Waits until every folder flush asked for so far is done (the flushes after a rename run
  /// on a thread of their own, off the frame). The application's quit calls it.
  static void WaitForFolderSyncs();

  /// The steps of reading and replacing a file, in order.
  enum class Step { Read, WriteTemporary, SyncFile, Rename, SyncFolder };
  /// Called before each step with the path it acts on. A text makes the step fail with that
  /// reason, as a full disk or an input/output error would; tests use it where the machine
  /// cannot make the fault (a test run as root reads every file). Nothing by default.
  using StepHook = std::function<std::optional<std::string>(Step, const std::filesystem::path&)>;
  static void SetStepHook(StepHook hook);
};

/// Reads a whole file at any path.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);
/// Writes a whole file at any path by atomic replace.
bool WriteWholeFileAtomic(const std::filesystem::path& path, const std::string& content,
                          std::string* error = nullptr);

}  // namespace wb
