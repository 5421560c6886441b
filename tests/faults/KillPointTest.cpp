// The game killed at every point where a save file has just been renamed into place: what is
// on the disk then must never have a stage's clear without the coins it paid. Each kill is a
// real SIGKILL of a child process (this test program run again for one game), so nothing of
// the game's own gets to run after it.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/GameApp.h"
#include "frontends/headless/HeadlessRun.h"
#include "persistence/EncryptUtils.h"
#include "persistence/ProgressData.h"
#include "platform/DataFolder.h"
#include "play/GameController.h"

extern char** environ;

namespace wb {
namespace {

namespace fs = std::filesystem;

constexpr const char* FOLDER_VARIABLE = "WB_KILL_POINT_FOLDER";
constexpr const char* RENAME_VARIABLE = "WB_KILL_POINT_RENAME";
constexpr int PLAYED_STAGE = 1;

// The child: plays the stage to its clear and quits, killing itself right after the rename
// it was told (0: none).
TEST(KillPointTest, OneGameKilledAfterARename) {
  const char* folder = std::getenv(FOLDER_VARIABLE);
  const char* rename = std::getenv(RENAME_VARIABLE);
  if (!folder || !rename) GTEST_SKIP() << "run by KillPointTest.AClearIsNeverOnDiskWithoutItsCoins";
  const int killAt = std::atoi(rename);
  int renames = 0;
  // The folder is flushed right after each rename: the first step after the new file is in place.
  DataFolder::SetStepHook([&](DataFolder::Step step, const fs::path&) -> std::optional<std::string> {
    if (step == DataFolder::Step::SyncFolder && ++renames == killAt) ::kill(::getpid(), SIGKILL);
    return std::nullopt;
  });
  Options options;
  options.headless = true;
  options.dataDir = folder;
  options.stage = PLAYED_STAGE;
  options.autoplay = true;
  EXPECT_EQ(RunHeadless(options), 0);
  DataFolder::SetStepHook(nullptr);
  std::printf("renames: %d\n", renames);
}

struct OnDisk {
  bool cleared = false;
  int coins = 0;
};

OnDisk ReadFolder(const fs::path& folder) {
  OnDisk disk;
  if (auto text = ReadWholeFile(folder / "stage.dat"))
    if (auto table = ProgressTable::FromJson(EncryptUtils::Decrypt(*text)))
      if (const ProgressData* record = table->Find(PLAYED_STAGE)) disk.cleared = record->completed;
  if (auto text = ReadWholeFile(folder / "prefs.json")) disk.coins = nlohmann::json::parse(*text).value("coin", 0);
  return disk;
}

/// Runs the child game; whether it was killed.
bool RunChild(const fs::path& folder, int killAt) {
  const std::string folderSetting = std::string(FOLDER_VARIABLE) + "=" + folder.string();
  const std::string renameSetting = std::string(RENAME_VARIABLE) + "=" + std::to_string(killAt);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(const_cast<char*>(folderSetting.c_str()));
  env.push_back(const_cast<char*>(renameSetting.c_str()));
  env.push_back(nullptr);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=KillPointTest.OneGameKilledAfterARename";
  char* argv[] = {self.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &quiet, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&quiet);
  EXPECT_EQ(spawned, 0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed on its own";
  return false;
}

// The clear pays its coins into the preferences and records itself in stage.dat: two files,
// two renames. Killed between them, the game must have paid before it recorded.
TEST(KillPointTest, AClearIsNeverOnDiskWithoutItsCoins) {
  const fs::path root = fs::temp_directory_path() / ("wordblocks-kills-" + std::to_string(::getpid()));
  fs::remove_all(root);
  ASSERT_FALSE(RunChild(root / "whole", 0));
  const OnDisk whole = ReadFolder(root / "whole");
  ASSERT_TRUE(whole.cleared);
  ASSERT_GT(whole.coins, 0);
  int kills = 0;
  for (int killAt = 1; killAt < 100; ++killAt) {
    const fs::path folder = root / std::to_string(killAt);
    if (!RunChild(folder, killAt)) break;  // the game ended before that rename: every point is done
    ++kills;
    const OnDisk disk = ReadFolder(folder);
    if (disk.cleared) {
      EXPECT_EQ(disk.coins, whole.coins) << "killed after rename " << killAt;
    }
  }
  EXPECT_GT(kills, 2);
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace wb
