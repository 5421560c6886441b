// Whole headless games on a data folder that misbehaves: read-only, full, holding a save file
// that cannot be read, or not a folder at all. The robot still plays its stage to the end,
// and no file the player already had changes. Each fault is made for real where the machine
// allows it (permissions for a user, a small file system for root) and otherwise through the
// data folder's step hook, as root reads and writes through any permission.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/GameApp.h"
#include "frontends/headless/HeadlessRun.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SaveNotice.h"
#include "platform/Toast.h"

namespace wb {
namespace {

namespace fs = std::filesystem;
using Step = DataFolder::Step;

bool IsRoot() { return ::geteuid() == 0; }

class FaultFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int count = 0;
    folder =
        fs::temp_directory_path() / ("wordblocks-faults-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    fs::create_directories(folder);
    Toast::Clear();
  }
  void TearDown() override {
    DataFolder::SetStepHook(nullptr);
    if (mounted) ::umount((folder / "disk").c_str());
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& entry : fs::directory_iterator(folder, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, ec);
    fs::remove_all(folder, ec);
  }

  /// Plays one stage with the robot (to its end, or `blocks` placements) and quits; true when
  /// the game ended well, and for a whole play, with the stage cleared.
  bool Play(const fs::path& dataDir, int stage, std::optional<int> blocks = std::nullopt) {
    Options options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.stage = stage;
    if (blocks) options.autoplayBlocks = blocks;
    else options.autoplay = true;
    // The game's summary line says whether the stage was cleared.
    ::testing::internal::CaptureStdout();
    const int status = RunHeadless(options);
    const std::string summary = ::testing::internal::GetCapturedStdout();
    return status == 0 && (blocks || summary.find("\"cleared\":true") != std::string::npos);
  }
  /// A player's folder: the first two stages cleared, the third half played.
  void PlayersFolder() {
    ASSERT_TRUE(Play(folder, 0));
    ASSERT_TRUE(Play(folder, 1));
    ASSERT_TRUE(Play(folder, 2, 1));
    ASSERT_TRUE(fs::exists(folder / "stage.dat") && fs::exists(folder / "save.dat") &&
                fs::exists(folder / "prefs.json"));
  }
  static std::map<std::string, std::string> Files(const fs::path& in) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(in)) {
      std::ifstream file(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return files;
  }
  /// Mounts a 64 KiB file system at <folder>/disk holding `files` (root only, where the
  /// machine allows it); false when it cannot.
  bool MountSmallDisk(const std::map<std::string, std::string>& files) {
    const fs::path disk = folder / "disk";
    fs::create_directories(disk);
    mounted = IsRoot() && ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (mounted)
      for (const auto& [name, content] : files) std::ofstream(disk / name, std::ios::binary) << content;
    return mounted;
  }
  /// Every write of the folder fails with `reason` through the hook.
  static void FailWrites(const char* reason) {
    DataFolder::SetStepHook([reason](Step step, const fs::path&) -> std::optional<std::string> {
      if (step == Step::WriteTemporary || step == Step::Rename) return reason;
      return std::nullopt;
    });
  }

  fs::path folder;
  bool mounted = false;
};

TEST_F(FaultFolderTest, AReadOnlyFolderLetsThePlayGoOnAndChangesNoFile) {
  PlayersFolder();
  const auto saved = Files(folder);
  // A user's folder is made read-only by its permissions; root writes through them, so for
  // root the player's files go onto a small file system mounted read-only, where the machine
  // allows it, and else every write fails through the hook.
  fs::path played = folder;
  if (!IsRoot()) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    std::printf("read-only folder: by its permissions\n");
  } else if (MountSmallDisk(saved)) {
    played = folder / "disk";
    ASSERT_EQ(::mount("tmpfs", played.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    std::printf("read-only folder: a file system mounted read-only\n");
  } else {
    FailWrites("Read-only file system");
    std::printf("read-only folder: writes fail through the hook\n");
  }
  const auto before = Files(played);
  EXPECT_TRUE(Play(played, 3));
  DataFolder::SetStepHook(nullptr);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(Files(played), before);
  EXPECT_EQ(before.size(), saved.size());
}

TEST_F(FaultFolderTest, AFullDiskLetsThePlayGoOnAndChangesNoFile) {
  PlayersFolder();
  const auto saved = Files(folder);
  // A small file system of its own, filled to the last byte, where the machine lets us mount
  // one; else every write fails as on a full disk.
  fs::path disk = folder;
  if (MountSmallDisk(saved)) {
    disk = folder / "disk";
    std::printf("full disk: a 64 KiB file system filled to the last byte\n");
    std::FILE* filler = std::fopen((disk / "filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
    std::fclose(filler);
    std::FILE* probe = std::fopen((disk / "probe").c_str(), "wb");
    const bool full = !probe || std::fwrite("x", 1, 1, probe) != 1 || std::fflush(probe) != 0;
    if (probe) std::fclose(probe);
    fs::remove(disk / "probe");
    ASSERT_TRUE(full) << "the small file system did not fill up";
  } else {
    FailWrites("No space left on device");
    std::printf("full disk: writes fail through the hook\n");
  }
  const auto before = Files(disk);
  EXPECT_TRUE(Play(disk, 3));
  DataFolder::SetStepHook(nullptr);
  EXPECT_EQ(Files(disk), before);
}

TEST_F(FaultFolderTest, ASaveFileThatCannotBeReadIsLeftAsItIsWhileThePlayGoesOn) {
  PlayersFolder();
  const auto before = Files(folder);
  const fs::path progress = folder / "stage.dat";
  fs::permissions(progress, fs::perms::none);
  if (::access(progress.c_str(), R_OK) == 0) {  // root reads it anyway: the read fails on purpose
    DataFolder::SetStepHook([progress](Step step, const fs::path& at) -> std::optional<std::string> {
      if (step == Step::Read && at == progress) return "Permission denied";
      return std::nullopt;
    });
  }
  EXPECT_TRUE(Play(folder, 3));
  DataFolder::SetStepHook(nullptr);
  fs::permissions(progress, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Files(folder).at("stage.dat"), before.at("stage.dat"));
  EXPECT_EQ(std::count(Toast::History().begin(), Toast::History().end(), std::string(SaveNotice::CANNOT_SAVE)), 1);
  // With the fault gone the progress is all there: the next stage opens where it stood.
  EXPECT_TRUE(Play(folder, 3));
  EXPECT_NE(Files(folder).at("stage.dat"), before.at("stage.dat"));
}

TEST_F(FaultFolderTest, ADataFolderThatIsAFileLetsThePlayGoOnAndStaysAsItWas) {
  const fs::path notAFolder = folder / "wordblocks";
  std::ofstream(notAFolder) << "the player's own file";
  EXPECT_TRUE(Play(notAFolder, 1));
  std::ifstream file(notAFolder);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "the player's own file");
  EXPECT_EQ(Files(folder).size(), 1u);
}

}  // namespace
}  // namespace wb
