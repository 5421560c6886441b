#pragma once
// Files in the application's private data folder, read and written whole.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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
  /// Replaces the file atomically: write a temporary file beside it, flush, rename over.
  /// False, with the reason in `error`, when any step fails; the old file is then untouched.
  static bool Write(const std::string& fileName, const std::string& content,
                    std::string* error = nullptr);
  /// Renames the file to `newName`, replacing what was there; false if that fails.
  static bool Rename(const std::string& fileName, const std::string& newName);
  static bool Remove(const std::string& fileName);
  /// Called after every write, rename or removal (the browser copies the folder to its
  /// persistent storage then).
  static void SetChangeHook(std::function<void()> hook);
};

/// Reads a whole file at any path.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);
/// Writes a whole file at any path by atomic replace.
bool WriteWholeFileAtomic(const std::filesystem::path& path, const std::string& content,
                          std::string* error = nullptr);

}  // namespace wb
