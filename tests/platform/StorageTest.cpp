// The preference store and the data folder.
#include <cstring>
#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"

namespace wb {
namespace {

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    DataFolder::Remove(Prefs::kFileName);
    for (const std::string& copy : DataFolder::List(std::string(Prefs::kFileName) + ".damaged"))
      DataFolder::Remove(copy);
    Prefs::Load();
  }
};

TEST_F(StorageTest, PreferencesSurviveARestart) {
  EXPECT_EQ(Prefs::GetInt("coin"), 0);
  EXPECT_EQ(Prefs::GetInt("coin", 7), 7);
  Prefs::SetInt("coin", 35);
  Prefs::SetInt("check_mode", 1);
  Prefs::Flush();
  Prefs::SetInt("coin", 40);  // not flushed: lost, as after a crash
  Prefs::Load();
  EXPECT_EQ(Prefs::GetInt("coin"), 35);
  EXPECT_EQ(Prefs::GetInt("check_mode"), 1);
  EXPECT_EQ(*DataFolder::Read(Prefs::kFileName), R"({"check_mode":1,"coin":35})");
}

TEST_F(StorageTest, DamagedPreferencesAreKeptAsideAndTheGameStartsFromDefaults) {
  for (const char* damaged : {"{not json", "[1,2]", ""}) {
    ASSERT_TRUE(DataFolder::Write(Prefs::kFileName, damaged));
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("coin"), 0);
    auto copies = DataFolder::List(std::string(Prefs::kFileName) + ".damaged-");
    ASSERT_FALSE(copies.empty());
    EXPECT_EQ(*DataFolder::Read(copies.back()), damaged);
  }
  EXPECT_EQ(Log::Count(LogLevel::Warning), 3);
  // The next flush replaces the damaged file with a good one.
  Prefs::SetInt("coin", 3);
  Prefs::Flush();
  EXPECT_EQ(*DataFolder::Read(Prefs::kFileName), R"({"coin":3})");
}

TEST_F(StorageTest, StoredIntegersBeyondTheRangeAreClampedWithAWarningNotWrapped) {
  constexpr int LARGEST = std::numeric_limits<int>::max();
  constexpr int LEAST = std::numeric_limits<int>::min();
  struct Case {
    const char* stored;
    int read;
    bool warned;
  } cases[] = {
      {"35", 35, false},
      {"-35", -35, false},
      {"2147483647", LARGEST, false},
      {"2147483648", LARGEST, true},
      {"4294967311", LARGEST, true},
      {"18446744073709551615", LARGEST, true},
      {"-2147483649", LEAST, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(DataFolder::Write(Prefs::kFileName, std::string(R"({"coin":)") + c.stored + "}"));
    Log::Clear();
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("coin"), c.read);
    EXPECT_EQ(Log::Count(LogLevel::Warning), c.warned ? 1 : 0);
    EXPECT_TRUE(DataFolder::List(std::string(Prefs::kFileName) + ".damaged").empty());
  }
}

// A value that is not a whole number is nothing the game wrote: it must not silently become
// 0 coins. The file is copied aside whole, the other values are used, the next flush leaves
// that value out.
TEST_F(StorageTest, AValueThatIsNotAWholeNumberIsKeptAsideWithAWarning) {
  for (const char* stored : {"12.5", "15.0", "\"15\"", "true", "null", "[15]"}) {
    SCOPED_TRACE(stored);
    for (const std::string& copy : DataFolder::List(std::string(Prefs::kFileName) + ".damaged"))
      DataFolder::Remove(copy);
    const std::string text = std::string(R"({"check_mode":1,"coin":)") + stored + "}";
    ASSERT_TRUE(DataFolder::Write(Prefs::kFileName, text));
    Log::Clear();
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("check_mode"), 1);
    EXPECT_FALSE(Prefs::HasKey("coin"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Log::Contains("\"coin\""));
    const auto copies = DataFolder::List(std::string(Prefs::kFileName) + ".damaged-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(*DataFolder::Read(copies.back()), text);
  }
}

TEST_F(StorageTest, FilesAreReplacedWholeAndLeaveNoTemporaryBehind) {
  ASSERT_TRUE(DataFolder::Write("save.test", "first"));
  ASSERT_TRUE(DataFolder::Write("save.test", "second, longer"));
  EXPECT_EQ(*DataFolder::Read("save.test"), "second, longer");
  for (const std::string& name : DataFolder::List("save.test")) EXPECT_EQ(name, "save.test");
  EXPECT_FALSE(DataFolder::Read("missing.test").has_value());
  DataFolder::Remove("save.test");
}

TEST_F(StorageTest, AFailedWriteSaysWhyAndKeepsTheOldFile) {
  ASSERT_TRUE(DataFolder::Write("keep.test", "old"));
  DataFolder::SetStepHook([](DataFolder::Step step, const std::filesystem::path&) -> std::optional<std::string> {
    if (step == DataFolder::Step::SyncFile) return "No space left on device";
    return std::nullopt;
  });
  std::string error;
  EXPECT_FALSE(DataFolder::Write("keep.test", "new", &error));
  DataFolder::SetStepHook(nullptr);
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  EXPECT_EQ(*DataFolder::Read("keep.test"), "old");
  EXPECT_EQ(DataFolder::List("keep.test"), std::vector<std::string>{"keep.test"}) << "the temporary file is gone";
  DataFolder::Remove("keep.test");
}

TEST_F(StorageTest, BuiltInResourcesAreFoundByName) {
  Resources::Register("test/hello.txt", "안녕");
  auto text = Resources::Text("test/hello.txt");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->text, "안녕");
  EXPECT_FALSE(Resources::Text("test/none.txt").has_value());
  EXPECT_EQ(Resources::NamesWithPrefix("test/"), (std::vector<std::string>{"test/hello.txt"}));
}

// The browser takes its content after the first frame: the names are there from the start,
// and the views taken then read the bytes once the pack has put them in its room.
TEST_F(StorageTest, LateResourcesAreNamedFromTheStartAndReadOnceTheirPackIsIn) {
  const LateResource table[] = {{"late/a.txt", 3}, {"late/b.txt", 2}, {"late/c.txt", 1}, {nullptr, 0}};
  const LateResourceRegistration registration(table, "late.pack", "00");
  Resources::LatePack* pack = Resources::Late();
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->fileName, "late.pack");
  EXPECT_EQ(pack->size, 6u);
  auto before = Resources::Text("late/b.txt");
  ASSERT_TRUE(before.has_value());  // a catalogue lists it
  EXPECT_FALSE(Resources::Arrived("late/a.txt"));
  Resources::Register("test/built-in.txt", "x");
  EXPECT_TRUE(Resources::Arrived("test/built-in.txt"));
  Resources::Register("late/c.txt", "y");  // a document put over a late one is in
  EXPECT_TRUE(Resources::Arrived("late/c.txt"));

  std::memcpy(pack->room, "abcdez", 6);
  Resources::MarkLateArrived();
  EXPECT_TRUE(Resources::Arrived("late/a.txt"));
  EXPECT_EQ(Resources::Text("late/a.txt")->text, "abc");
  EXPECT_EQ(before->text, "de");
  EXPECT_EQ(Resources::Text("late/c.txt")->text, "y");
}

}  // namespace
}  // namespace wb
