#pragma once
// Files in the application's private data folder, read and written whole.
#include <cstdint>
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
  /// $XDG_DATA_HOME/wordblocks when that is an absolute path (a relative one is ignored, as
  /// the XDG rules say), else ~/.local/share/wordblocks. Nothing, with the reason in `error`,
  /// when neither variable names a place: the game never writes into whatever folder it
  /// happened to be started in.
  static std::optional<std::filesystem::path> DefaultRoot(std::string* error = nullptr);

  static std::filesystem::path PathOf(const std::string& fileName);
  /// Whether a regular file or a link is at that name (Read then says why a link is not
  /// read, and the file is not taken for missing).
  static bool Exists(const std::string& fileName);
  /// The whole file, or nothing when it cannot be read (the reason goes into `error`). Only
  /// a regular file of at most MAX_FILE_SIZE bytes is read; a link is not followed and a
  /// pipe or a device never waited on.
  static std::optional<std::string> Read(const std::string& fileName, std::string* error = nullptr);
  /// The game's files are far smaller (the snapshot table of the whole catalogue is about
  /// half a megabyte); anything larger is nothing the game wrote.
  static constexpr std::uintmax_t MAX_FILE_SIZE = 8u << 20;
  /// Replaces the file atomically: write a new file of a name no one else uses beside it
  /// (created afresh, private to the player, never through a link), flush it to the disk,
  /// rename it over, flush the folder (so the new name survives a power cut; that last flush
  /// runs off the calling thread, see WaitForFolderSyncs). False, with
  /// the reason in `error`, when any step up to the rename fails; the old file is then
  /// untouched. A missing folder is made, private to the player.
  static bool Write(const std::string& fileName, const std::string& content, std::string* error = nullptr);
  /// Renames the file to `newName`, replacing what was there; false if that fails.
  static bool Rename(const std::string& fileName, const std::string& newName);
  /// Keeps `content`, a file that could not be used, as "<fileName>.damaged-<UTC time>" so
  /// that nothing the player had is lost when the file is replaced; only the newest
  /// DAMAGED_COPIES copies of one file stay. The copy's name, or nothing if it failed.
  static std::optional<std::string> KeepDamagedCopy(const std::string& fileName, const std::string& content);
  static constexpr int DAMAGED_COPIES = 5;
  static bool Remove(const std::string& fileName);

  /// One game writes a folder at a time. The first game on the folder holds a lock on it
  /// until it ends (or dies: the system lets go of it then); a second one plays on without
  /// writing anything, so it never replaces what the first one saves.
  enum class Writer { Held, HeldByAnother, Unlocked };
  /// Takes the lock of the current folder (making the folder if need be). Unlocked when the
  /// folder cannot take a lock file (read-only, not a folder): the writes then fail on their
  /// own. Calling it again for the same folder keeps the lock this process already holds.
  static Writer ClaimWriter();
  static void ReleaseWriter();
  /// Whether another game holds the folder, so this one writes nothing. The browser, whose
  /// tabs share one storage, sets it from its own lock.
  static bool HeldByAnother();
  static void SetHeldByAnother(bool held);
  static constexpr const char* LOCK_FILE = "game.lock";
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

/// Reads a whole regular file at any path, as DataFolder::Read does.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr,
                                         std::uintmax_t sizeLimit = DataFolder::MAX_FILE_SIZE);
/// Writes a whole file at any path by atomic replace.
bool WriteWholeFileAtomic(const std::filesystem::path& path, const std::string& content, std::string* error = nullptr);

}  // namespace wb
