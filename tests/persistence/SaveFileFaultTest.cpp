// The save files when the disk misbehaves: a file that cannot be read, a write that keeps
// failing, copies of damaged files, the folder flushed after a replace.
#include <chrono>
#include <functional>
#include <regex>
#include <set>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PersistenceTestSupport.h"
#include "persistence/SaveController.h"
#include "persistence/StageController.h"
#include "platform/Prefs.h"
#include "platform/SaveNotice.h"
#include "platform/Toast.h"

namespace wb::testing {
namespace {

using Step = DataFolder::Step;

class SaveFileFaultTest : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    Toast::Clear();
    SaveNotice::Reset();
    for (const std::string& name : DataFolder::List("")) std::filesystem::remove_all(DataFolder::PathOf(name));
  }
  void TearDown() override {
    DataFolder::SetStepHook(nullptr);
    for (const std::string& name : DataFolder::List("")) {
      ::chmod(DataFolder::PathOf(name).c_str(), 0644);
      std::filesystem::remove_all(DataFolder::PathOf(name));
    }
    PersistenceTest::TearDown();
  }

  /// Makes a file unreadable: by its permissions where they stop this process, else (as
  /// root, who reads every file) through the data folder's step hook.
  static void MakeUnreadable(const std::string& fileName, const char* reason = "Permission denied") {
    ASSERT_EQ(::chmod(DataFolder::PathOf(fileName).c_str(), 0), 0);
    if (::access(DataFolder::PathOf(fileName).c_str(), R_OK) != 0) return;
    const std::filesystem::path path = DataFolder::PathOf(fileName);
    DataFolder::SetStepHook([path, reason](Step step, const std::filesystem::path& at) -> std::optional<std::string> {
      if (step == Step::Read && at == path) return reason;
      return std::nullopt;
    });
  }
  /// Makes every write of one file fail, as a full disk does, until `failing` is false.
  void FailWritesOf(const std::string& fileName) {
    const std::filesystem::path file = DataFolder::PathOf(fileName);
    DataFolder::SetStepHook([this, file](Step step, const std::filesystem::path& at) -> std::optional<std::string> {
      if (failing && step == Step::WriteTemporary && IsTemporaryOf(at, file)) return "No space left on device";
      return std::nullopt;
    });
  }
  static int ToastsSaying(const std::string& text) {
    return static_cast<int>(std::count(Toast::History().begin(), Toast::History().end(), text));
  }

  bool failing = true;
};

std::unique_ptr<StageController> ProgressStore() {
  auto stages = std::make_unique<StageController>();
  std::vector<TextResource> documents(5, TextResource{"stage", "doc"});
  stages->SetStageDatas(documents, documents);
  return stages;
}

// A file that exists but cannot be read holds the player's progress all the same: it is left
// where it is, untouched, and not replaced in this run, and the player is told once.
TEST_F(SaveFileFaultTest, AFileThatCannotBeReadIsLeftUntouchedAndNotReplacedThisRun) {
  struct Case {
    const char* what;
    const char* fileName;
    const char* reason;
  } cases[] = {
      {"progress without permission", StageController::FILE_NAME, "Permission denied"},
      {"snapshots with an input/output error", SaveController::FILE_NAME, "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    InstallFixture(c.fileName, c.fileName);
    const std::string before = RawFile(c.fileName);
    MakeUnreadable(c.fileName, c.reason);

    auto stages = ProgressStore();
    SaveController snapshots;
    stages->Initialize();
    snapshots.Initialize();
    EXPECT_TRUE(Log::Contains(c.fileName));
    // The game plays on in memory.
    stages->SetProgressData(0, ProgressData(true, true, 3));
    snapshots.SetSaveData(2, std::make_shared<SaveData>());
    EXPECT_EQ(stages->GetProgressData(0), ProgressData(true, true, 3));
    std::shared_ptr<SaveData> kept;
    EXPECT_TRUE(snapshots.GetSaveData(2, kept));

    ::chmod(DataFolder::PathOf(c.fileName).c_str(), 0644);
    DataFolder::SetStepHook(nullptr);
    EXPECT_EQ(RawFile(c.fileName), before);
    EXPECT_EQ(DataFolder::List(std::string(c.fileName) + ".damaged"), std::vector<std::string>{});
    EXPECT_EQ(ToastsSaying(SaveNotice::CANNOT_SAVE), 1);
    // The next run, with the fault gone, finds everything that was there.
    if (std::string(c.fileName) == StageController::FILE_NAME) {
      auto again = ProgressStore();
      again->Initialize();
      EXPECT_EQ(again->ProgressDatas()->Size(), 3u);
    } else {
      SaveController again;
      again.Initialize();
      EXPECT_EQ(again.SaveDatas()->size(), 2u);
    }
  }
}

// A read that fails part way (here a real input/output error: the process's own memory file
// at offset 0 cannot be read) must not pass for an empty file, which the next save replaces.
TEST_F(SaveFileFaultTest, AnInputOutputErrorWhileReadingIsNotAnEmptyFile) {
  if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc on this machine";
  std::filesystem::create_symlink("/proc/self/mem", DataFolder::PathOf(StageController::FILE_NAME));
  auto stages = ProgressStore();
  stages->Initialize();
  stages->SetProgressData(0, ProgressData(true, true, 3));
  EXPECT_TRUE(std::filesystem::is_symlink(DataFolder::PathOf(StageController::FILE_NAME)));
  EXPECT_EQ(ToastsSaying(SaveNotice::CANNOT_SAVE), 1);
}

TEST_F(SaveFileFaultTest, PreferencesThatCannotBeReadAreLeftUntouched) {
  ASSERT_TRUE(DataFolder::Write(Prefs::kFileName, R"({"coin":480})"));
  MakeUnreadable(Prefs::kFileName, "Input/output error");
  Prefs::Load();
  Prefs::SetInt("coin", 5);
  Prefs::Flush();
  ::chmod(DataFolder::PathOf(Prefs::kFileName).c_str(), 0644);
  DataFolder::SetStepHook(nullptr);
  EXPECT_EQ(RawFile(Prefs::kFileName), R"({"coin":480})");
  EXPECT_EQ(DataFolder::List(std::string(Prefs::kFileName) + ".damaged"), std::vector<std::string>{});
  EXPECT_EQ(ToastsSaying(SaveNotice::CANNOT_SAVE), 1);
  Prefs::Load();
  EXPECT_EQ(Prefs::GetInt("coin"), 480);
}

// Each damaged file is kept under its own time; a second fault must not cost the first copy.
TEST_F(SaveFileFaultTest, DamagedCopiesKeepTheirTimeInTheNameAndTheLastFiveStay) {
  std::vector<std::string> contents;
  for (int i = 0; i < 7; ++i) {
    contents.push_back(EncryptUtils::Encrypt("{\"0\":" + std::to_string(i), "0123456789ABCDEF"));
    ASSERT_TRUE(DataFolder::Write(SaveController::FILE_NAME, contents.back()));
    SaveController store;
    store.Initialize();
  }
  const std::vector<std::string> copies = DataFolder::List("save.dat.damaged");
  ASSERT_EQ(copies.size(), 5u);
  const std::regex named(R"(save\.dat\.damaged-\d{8}-\d{6}(-\d{2})?)");
  for (size_t i = 0; i < copies.size(); ++i) {
    EXPECT_TRUE(std::regex_match(copies[i], named)) << copies[i];
    EXPECT_EQ(RawFile(copies[i]), contents[i + 2]) << "the copies are the last five, oldest first";
  }
}

// After the clock was set back, the newest copy has the earliest name: the copies that go are
// the oldest by the time they were made, and the copy just made always stays.
TEST_F(SaveFileFaultTest, DamagedCopiesGoOldestFirstByTheirTimeEvenWhenTheClockWasSetBack) {
  const auto now = std::filesystem::file_time_type::clock::now();
  std::vector<std::string> earlier;
  for (int i = 0; i < DataFolder::DAMAGED_COPIES; ++i) {
    earlier.push_back("save.dat.damaged-20991231-23590" + std::to_string(i));
    ASSERT_TRUE(DataFolder::Write(earlier.back(), "copy " + std::to_string(i)));
    std::filesystem::last_write_time(DataFolder::PathOf(earlier.back()), now - std::chrono::hours(10 - i));
  }
  const std::string content = EncryptUtils::Encrypt("{\"0\":", "0123456789ABCDEF");
  ASSERT_TRUE(DataFolder::Write(SaveController::FILE_NAME, content));
  SaveController store;
  store.Initialize();
  std::vector<std::string> copies = DataFolder::List("save.dat.damaged");
  ASSERT_EQ(copies.size(), static_cast<std::size_t>(DataFolder::DAMAGED_COPIES));
  EXPECT_EQ(RawFile(copies.front()), content) << "the new copy, first by name, stays";
  EXPECT_EQ(std::vector<std::string>(copies.begin() + 1, copies.end()),
            std::vector<std::string>(earlier.begin() + 1, earlier.end()))
      << "the oldest copy went";
}

// A record of a stage far beyond any catalogue (or below the first) is nothing the game
// wrote; a hostile file of millions would cost gigabytes kept and rewritten for ever. Such
// records are left out with a warning and the file kept aside; the rest, stages beyond
// today's catalogue among them, stay as they are.
TEST_F(SaveFileFaultTest, RecordsOfStagesNoCatalogueCanHaveAreLeftOutAndTheFileKeptAside) {
  const std::string progress = R"({"completed":true,"checkMode":false,"star":2})";
  const std::string snapshot = R"({"elapsedTime":1.5,"gameMode":0,"puzzleFitDatas":null,"boardStates":null})";
  struct Case {
    const char* fileName;
    std::string record;
    std::function<std::set<int>()> storedStages;  // after loading the file
  } cases[] = {
      {StageController::FILE_NAME, progress,
       [] {
         auto stages = ProgressStore();
         stages->Initialize();
         std::set<int> stored;
         for (const auto& [stage, record] : *stages->ProgressDatas()) stored.insert(stage);
         return stored;
       }},
      {SaveController::FILE_NAME, snapshot,
       [] {
         SaveController store;
         store.Initialize();
         std::set<int> stored;
         for (const auto& [stage, record] : *store.SaveDatas()) stored.insert(stage);
         return stored;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    std::string text = "{";
    for (const char* stage : {"0", "159", "10000", "10001", "-1", "2000000000"})
      text += std::string(text.size() > 1 ? "," : "") + "\"" + stage + "\":" + c.record;
    text += "}";
    const std::string content = EncryptUtils::Encrypt(text);
    ASSERT_TRUE(DataFolder::Write(c.fileName, content));
    Log::Clear();
    EXPECT_EQ(c.storedStages(), (std::set<int>{0, 159, 10000}));
    EXPECT_TRUE(Log::Contains(std::string(c.fileName) + " holds 3 ")) << Log::Lines().front().text;
    const auto copies = DataFolder::List(std::string(c.fileName) + ".damaged-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(RawFile(copies.front()), content);
  }
}

// A full disk fails every write; the log says so once per file, not on every save or frame,
// and again only after a write has gone through in between.
TEST_F(SaveFileFaultTest, AWriteThatKeepsFailingWarnsOncePerFileUntilOneSucceeds) {
  struct Case {
    const char* fileName;
    std::function<std::function<void(int)>()> storeOfOneRun;  // a store that saves on each call
  } cases[] = {
      {SaveController::FILE_NAME,
       [] {
         auto store = std::make_shared<SaveController>();
         store->Initialize();
         return [store](int n) { store->SetSaveData(n, std::make_shared<SaveData>()); };
       }},
      {StageController::FILE_NAME,
       [] {
         std::shared_ptr<StageController> stages = ProgressStore();
         stages->Initialize();
         return [stages](int n) { stages->SetProgressData(n, ProgressData(true, true, 1)); };
       }},
      {Prefs::kFileName,
       [] {
         Prefs::Load();
         return [](int n) {
           Prefs::SetInt("coin", n);
           Prefs::Flush();
           Prefs::Flush();  // the engine flushes a dirty store every frame
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    failing = true;
    FailWritesOf(c.fileName);
    auto store = c.storeOfOneRun();
    Log::Clear();
    for (int n = 1; n <= 3; ++n) store(n);
    EXPECT_EQ(Warnings(), 1);
    failing = false;
    store(4);
    EXPECT_EQ(Warnings(), 1);
    failing = true;
    store(5);
    EXPECT_EQ(Warnings(), 2);
    DataFolder::SetStepHook(nullptr);
  }
}

// A replace is durable only once the folder that names the new file is flushed too.
TEST_F(SaveFileFaultTest, TheFolderIsFlushedAfterEveryReplace) {
  std::vector<Step> steps;
  DataFolder::SetStepHook([&](Step step, const std::filesystem::path&) -> std::optional<std::string> {
    steps.push_back(step);
    return std::nullopt;
  });
  ASSERT_TRUE(DataFolder::Write("stage.dat", "text"));
  EXPECT_EQ(steps, (std::vector<Step>{Step::WriteTemporary, Step::SyncFile, Step::Rename, Step::SyncFolder}));
}

}  // namespace
}  // namespace wb::testing
