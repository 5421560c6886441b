// Whole headless games on a data folder that someone has laid traps in: links at the names
// the game writes, a pipe, a device or a huge file in the place of a save file. The game never
// writes outside its folder, never hangs and never fills the memory; it plays on, and what it
// makes is the player's alone.
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/GameApp.h"
#include "frontends/headless/HeadlessRun.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace wb {
namespace {

namespace fs = std::filesystem;

const char* const GAME_FILES[] = {"stage.dat", "save.dat", "prefs.json", "editions.txt"};

class HostileFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int count = 0;
    root = fs::temp_directory_path() /
           ("wordblocks-hostile-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    folder = root / "data";
    fs::create_directories(folder);
    std::ofstream(root / "outside") << OUTSIDE;
    Log::Clear();
  }
  void TearDown() override {
    DataFolder::SetStepHook(nullptr);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  /// The robot plays stage 1 to its end and quits; true when it was cleared.
  bool Play() {
    Options options;
    options.headless = true;
    options.dataDir = folder.string();
    options.stage = 1;
    options.autoplay = true;
    // The game's summary line says whether the stage was cleared.
    ::testing::internal::CaptureStdout();
    const int status = RunHeadless(options);
    const std::string summary = ::testing::internal::GetCapturedStdout();
    return status == 0 && summary.find("\"cleared\":true") != std::string::npos;
  }
  std::string Outside() const {
    std::ifstream in(root / "outside");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static constexpr const char* OUTSIDE = "a file of the player's that is not the game's";

  fs::path root, folder;
};

// A link where the game writes must never carry the write through it: not at a save file's
// own name, not at the old fixed temporary name, not at the very temporary name a write picks
// (planted between the choice of the name and its opening).
TEST_F(HostileFolderTest, ALinkAtANameTheGameWritesIsNeverWrittenThrough) {
  enum class At { FileName, FixedTemporary, ChosenTemporary };
  for (const char* file : GAME_FILES) {
    for (At at : {At::FileName, At::FixedTemporary, At::ChosenTemporary}) {
      SCOPED_TRACE(std::string(file) + " link at " + std::to_string(static_cast<int>(at)));
      fs::remove_all(folder);
      fs::create_directories(folder);
      const fs::path target = root / "outside";
      if (at == At::FileName) fs::create_symlink(target, folder / file);
      if (at == At::FixedTemporary) fs::create_symlink(target, folder / (std::string(file) + ".tmp"));
      if (at == At::ChosenTemporary) {
        const std::string stem = (folder / file).string() + ".";
        DataFolder::SetStepHook(
            [stem, target](DataFolder::Step step, const fs::path& path) -> std::optional<std::string> {
              std::error_code ec;
              if (step == DataFolder::Step::WriteTemporary && path.string().starts_with(stem))
                fs::create_symlink(target, path, ec);
              return std::nullopt;
            });
      }
      EXPECT_TRUE(Play());
      DataFolder::SetStepHook(nullptr);
      EXPECT_EQ(Outside(), OUTSIDE);
    }
  }
}

// A pipe would hang the start for ever, /dev/zero would grow the memory by a gigabyte a
// second, a huge file would be copied aside whole: each is refused with a line that says why.
TEST_F(HostileFolderTest, APipeADeviceOrAHugeFileInThePlaceOfAGameFileIsNotRead) {
  enum class Odd { Pipe, ZeroDevice, Huge };
  for (const char* file : GAME_FILES) {
    for (Odd odd : {Odd::Pipe, Odd::ZeroDevice, Odd::Huge}) {
      SCOPED_TRACE(std::string(file) + " as odd file " + std::to_string(static_cast<int>(odd)));
      fs::remove_all(folder);
      fs::create_directories(folder);
      const fs::path path = folder / file;
      if (odd == Odd::Pipe) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      }
      if (odd == Odd::ZeroDevice) fs::create_symlink("/dev/zero", path);
      if (odd == Odd::Huge) {
        std::ofstream out(path, std::ios::binary);
        const std::string block(1 << 20, 'A');  // Base64 text, as a save file is
        for (std::uintmax_t written = 0; written <= DataFolder::MAX_FILE_SIZE; written += block.size()) out << block;
      }
      Log::Clear();
      EXPECT_TRUE(Play());
      if (odd != Odd::Pipe) {
        EXPECT_TRUE(Log::Contains(path.string())) << "a line names the file";
      }
      // Nothing of it was copied aside.
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path() != path && entry.is_regular_file()) {
          EXPECT_LE(entry.file_size(), DataFolder::MAX_FILE_SIZE) << entry.path();
        }
      }
    }
  }
}

// The saves are the player's alone, whatever the umask: the folder 0700, every file 0600.
TEST_F(HostileFolderTest, TheFolderAndTheFilesTheGameMakesArePrivate) {
  const mode_t umask = ::umask(022);
  folder = root / "share" / "wordblocks";
  EXPECT_TRUE(Play());
  ::umask(umask);
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(folder.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  for (const char* file : GAME_FILES) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(fs::exists(folder / file));
    EXPECT_EQ(fs::status(folder / file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  }
}

}  // namespace
}  // namespace wb
