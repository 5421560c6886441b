#include <filesystem>
#include <sstream>

#include <gmock/gmock.h>

#include "PersistenceTestSupport.h"
#include "persistence/StageController.h"
#include "platform/Resources.h"

namespace wb::testing {
namespace {

using ::testing::HasSubstr;

std::vector<TextResource> Documents(int count, const char* extension) {
  std::vector<TextResource> documents;
  for (int i = 0; i < count; ++i) documents.push_back(TextResource{"stage" + std::to_string(i) + extension, "doc"});
  return documents;
}

TEST(BestRecordTest, KeepsTheMostStarsAndTheMarkOfAClearWithoutTheCheckModeInEitherOrder) {
  const ProgressData never = ProgressData::BasicProgressData();
  struct Case {
    ProgressData a, b, best;
  } cases[] = {
      {never, {true, true, 2}, {true, true, 2}},
      {never, {true, false, 0}, {true, false, 0}},
      {{true, false, 3}, {true, true, 1}, {true, false, 3}},
      {{true, false, 1}, {true, true, 3}, {true, false, 3}},
      {{true, true, 3}, {true, true, 1}, {true, true, 3}},
      {{true, false, 2}, {true, false, 2}, {true, false, 2}},
      // A record never cleared tells nothing, whatever a damaged file left in it.
      {{false, true, 3}, {true, true, 1}, {true, true, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.completed << c.a.checkMode << c.a.star << " with " << c.b.completed
                                      << c.b.checkMode << c.b.star);
    EXPECT_EQ(BestRecord(c.a, c.b), c.best);
    EXPECT_EQ(BestRecord(c.b, c.a), c.best);
  }
}

class StageControllerTest : public PersistenceTest {
 protected:
  void WithStages(int count) { stages.SetStageDatas(Documents(count, ".xml"), Documents(count, ".json")); }
  std::string ProgressJson() { return PlainFile(StageController::FILE_NAME); }

  StageController stages;
};

TEST_F(StageControllerTest, WithoutAFileEverythingStartsAtTheFirstStage) {
  WithStages(10);
  stages.Initialize();
  EXPECT_EQ(stages.StageCount(), 10);
  EXPECT_EQ(stages.LastUnlockStage(), 0);
  EXPECT_EQ(stages.ActiveStage(), 0);
  EXPECT_TRUE(stages.ProgressDatas()->Empty());
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_FALSE(DataFolder::Exists(StageController::FILE_NAME));
  EXPECT_EQ(stages.FilePath(), DataFolder::PathOf("stage.dat").string());
}

struct UnlockCase {
  const char* name;
  int stageCount;
  std::vector<std::pair<int, bool>> records;  // stage, completed, in file order
  int expected;

  friend void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }
};

class LastUnlockStageTest : public StageControllerTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LastUnlockStageTest, IsTheFirstStageNotYetCleared) {
  const UnlockCase& c = GetParam();
  ProgressTable table;
  for (auto [stage, completed] : c.records) table.Set(stage, ProgressData(completed, true, completed ? 3 : 0));
  WritePlainFile(StageController::FILE_NAME, table.ToJson());
  WithStages(c.stageCount);
  stages.Initialize();
  EXPECT_EQ(stages.LastUnlockStage(), c.expected);
  EXPECT_EQ(stages.ActiveStage(), c.expected);
}

std::vector<std::pair<int, bool>> AllCompleted(int count) {
  std::vector<std::pair<int, bool>> records;
  for (int i = 0; i < count; ++i) records.emplace_back(i, true);
  return records;
}

INSTANTIATE_TEST_SUITE_P(
    RecordSets, LastUnlockStageTest,
    ::testing::Values(UnlockCase{"none", 10, {}, 0}, UnlockCase{"first five cleared", 10, AllCompleted(5), 5},
                      UnlockCase{"gap at two", 10, {{0, true}, {1, true}, {3, true}}, 2},
                      UnlockCase{"two looked at", 10, {{0, true}, {1, true}, {2, false}}, 2},
                      UnlockCase{"every stage cleared", 10, AllCompleted(10), 9},
                      UnlockCase{"only a later stage", 10, {{1, true}}, 0},
                      UnlockCase{"file order does not matter", 4, {{2, true}, {0, true}, {1, true}}, 3},
                      UnlockCase{"more records than stages", 3, AllCompleted(6), 2},
                      UnlockCase{"one stage", 1, {{0, true}}, 0}, UnlockCase{"no stages", 0, AllCompleted(3), 0}),
    CaseName);

TEST_F(StageControllerTest, WritesTheProgressFileExactly) {
  WithStages(10);
  stages.Initialize();
  stages.SetProgressData(0, ProgressData(true, true, 3));
  EXPECT_EQ(stages.GetProgressData(1), ProgressData::BasicProgressData());
  stages.Save();
  EXPECT_EQ(ProgressJson(),
            R"({"0":{"completed":true,"checkMode":true,"star":3},"1":{"completed":false,"checkMode":false,"star":0}})");
}

TEST_F(StageControllerTest, AskingForAStageWithoutARecordAddsTheBasicOneUnsaved) {
  WithStages(10);
  stages.Initialize();
  const ProgressData record = stages.GetProgressData(7);
  EXPECT_FALSE(record.completed);
  EXPECT_FALSE(record.checkMode);
  EXPECT_EQ(record.star, 0);
  EXPECT_FALSE(DataFolder::Exists(StageController::FILE_NAME));
  ASSERT_NE(stages.ProgressDatas()->Find(7), nullptr);
  stages.Save();
  EXPECT_EQ(ProgressJson(), R"({"7":{"completed":false,"checkMode":false,"star":0}})");
}

TEST_F(StageControllerTest, AReplacedRecordKeepsItsPlace) {
  WithStages(10);
  stages.Initialize();
  stages.SetProgressData(2, ProgressData(true, false, 1));
  stages.SetProgressData(0, ProgressData(true, false, 2));
  stages.SetProgressData(5, ProgressData(false, false, 0));
  stages.SetProgressData(2, ProgressData(true, true, 3));
  const std::string expected =
      R"({"2":{"completed":true,"checkMode":true,"star":3},"0":{"completed":true,"checkMode":false,"star":2},)"
      R"("5":{"completed":false,"checkMode":false,"star":0}})";
  EXPECT_EQ(ProgressJson(), expected);

  // ... and again after a restart, records read from the file first, in file order.
  StageController again;
  again.SetStageDatas(Documents(10, ".xml"), Documents(10, ".json"));
  again.Initialize();
  again.SetProgressData(0, ProgressData(true, true, 3));
  again.SetProgressData(9, ProgressData(true, true, 1));
  EXPECT_THAT(
      ProgressJson(),
      ::testing::StartsWith(
          R"({"2":{"completed":true,"checkMode":true,"star":3},"0":{"completed":true,"checkMode":true,"star":3},"5")"));
  EXPECT_THAT(ProgressJson(), ::testing::EndsWith(R"("9":{"completed":true,"checkMode":true,"star":1}})"));
}

TEST_F(StageControllerTest, LoadsTheFixtureMadeByTheOpensslProgram) {
  InstallFixture("stage.dat", StageController::FILE_NAME);
  WithStages(5);
  stages.Initialize();
  EXPECT_TRUE(Log::Lines().empty());
  const auto& table = *stages.ProgressDatas();
  std::vector<int> order;
  for (const auto& [stage, _] : table) order.push_back(stage);
  EXPECT_EQ(order, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(*table.Find(0), ProgressData(true, true, 3));
  EXPECT_EQ(*table.Find(1), ProgressData(true, false, 2));  // missing checkMode reads false
  EXPECT_EQ(*table.Find(2), ProgressData(true, false, 1));  // the extra member is ignored
  EXPECT_EQ(stages.LastUnlockStage(), 3);
  stages.Save();
  EXPECT_EQ(ProgressJson(),
            R"({"0":{"completed":true,"checkMode":true,"star":3},"2":{"completed":true,"checkMode":false,"star":1},)"
            R"("1":{"completed":true,"checkMode":false,"star":2}})");
}

std::vector<DamagedCase> DamagedProgressFiles() {
  return {
      {"eight bytes of Base64", Envelope::None, "AAAAAAAAAAA="},
      {"another key", Envelope::OtherKey, R"({"0":{"completed":true,"checkMode":true,"star":3}})"},
      {"not JSON", Envelope::DefaultKey, "{\"0\":{\"completed\":tru"},
      {"a string for star", Envelope::DefaultKey, R"({"0":{"completed":true,"checkMode":true,"star":"3"}})"},
      {"a fraction for star", Envelope::DefaultKey, R"({"0":{"completed":true,"checkMode":true,"star":2.5}})"},
      {"a number for completed", Envelope::DefaultKey, R"({"0":{"completed":1}})"},
      {"a name that is no stage", Envelope::DefaultKey, R"({"first":{"completed":true}})"},
      {"a stage beyond 32 bits", Envelope::DefaultKey, R"({"4294967296":{"completed":true}})"},
      {"a record that is no object", Envelope::DefaultKey, R"({"0":null})"},
      {"an array at the top", Envelope::DefaultKey, "[1,2]"},
      {"text that is not Base64", Envelope::None, "these are the player's notes, not a save file"},
  };
}

class DamagedProgressFileTest : public StageControllerTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedProgressFileTest, GivesAWarningEmptyProgressAndIsKeptAside) {
  const std::string content = GetParam().File();
  ASSERT_TRUE(DataFolder::Write(StageController::FILE_NAME, content));
  WithStages(10);
  Log::Clear();
  EXPECT_NO_THROW(stages.Initialize());
  EXPECT_GE(Warnings(), 1);
  EXPECT_TRUE(Log::Contains("stage.dat.damaged-"));
  EXPECT_TRUE(stages.ProgressDatas()->Empty());
  EXPECT_EQ(stages.LastUnlockStage(), 0);
  EXPECT_EQ(stages.ActiveStage(), 0);
  EXPECT_EQ(RawFile("stage.dat"), content);  // untouched until the next save
  EXPECT_EQ(NewestDamagedCopy("stage.dat"), content);

  stages.SetProgressData(0, ProgressData(true, true, 2));
  EXPECT_EQ(ProgressJson(), R"({"0":{"completed":true,"checkMode":true,"star":2}})");
  EXPECT_EQ(NewestDamagedCopy("stage.dat"), content);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedProgressFileTest, ::testing::ValuesIn(DamagedProgressFiles()), CaseName);

TEST_F(StageControllerTest, AnEmptyFileOrNullIsEmptyProgressWithoutWarning) {
  for (const std::string& content : {std::string(), std::string("\n"), EncryptUtils::Encrypt("null")}) {
    ASSERT_TRUE(DataFolder::Write(StageController::FILE_NAME, content));
    StageController fresh;
    fresh.SetStageDatas(Documents(3, ".xml"), Documents(3, ".json"));
    Log::Clear();
    fresh.Initialize();
    EXPECT_TRUE(fresh.ProgressDatas()->Empty());
    EXPECT_EQ(fresh.LastUnlockStage(), 0);
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(NewestDamagedCopy("stage.dat"), "");
  }
}

TEST_F(StageControllerTest, AStarCountOutOfRangeIsBroughtIntoRange) {
  WritePlainFile(StageController::FILE_NAME, R"({"0":{"completed":true,"star":7},"1":{"completed":true,"star":-2}})");
  WithStages(3);
  stages.Initialize();
  EXPECT_EQ(stages.GetProgressData(0).star, 3);
  EXPECT_EQ(stages.GetProgressData(1).star, 0);
  EXPECT_EQ(stages.LastUnlockStage(), 2);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(StageControllerTest, AFailedWriteIsAWarningAndTheRecordStaysInMemory) {
  std::filesystem::create_directories(DataFolder::PathOf(StageController::FILE_NAME));  // cannot be replaced
  WithStages(4);
  stages.Initialize();
  EXPECT_NO_THROW(stages.SetProgressData(0, ProgressData(true, false, 2)));
  EXPECT_EQ(Warnings(), 1);
  EXPECT_THAT(Log::Lines().back().text, HasSubstr("stage.dat"));
  EXPECT_EQ(stages.GetProgressData(0), ProgressData(true, false, 2));
}

TEST_F(StageControllerTest, NothingIsWrittenBeforeTheProgressIsLoaded) {
  InstallFixture("stage.dat", StageController::FILE_NAME);
  const std::string before = RawFile("stage.dat");
  WithStages(5);
  stages.SetProgressData(4, ProgressData(true, true, 3));
  stages.Save();
  EXPECT_EQ(RawFile("stage.dat"), before);
  stages.Initialize();
  EXPECT_EQ(stages.ProgressDatas()->Size(), 3u);
}

TEST_F(StageControllerTest, HandsOutTheActiveStagesDocuments) {
  WithStages(3);
  stages.Initialize();
  stages.SetActiveStage(2);
  EXPECT_EQ(stages.GetActiveMapData().name, "stage2.xml");
  EXPECT_EQ(stages.GetActivePuzzleData().name, "stage2.json");
  stages.SetActiveStage(3);
  Log::Clear();
  EXPECT_TRUE(stages.GetActiveMapData().text.empty());
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

TEST_F(StageControllerTest, CountsOnlyStagesWithBothDocuments) {
  stages.SetStageDatas(Documents(4, ".xml"), Documents(3, ".json"));
  stages.Initialize();
  EXPECT_EQ(stages.StageCount(), 3);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

TEST_F(StageControllerTest, FillsTheStagesFromABuiltInCatalogue) {
  const std::string folder = "persistence-test-stages";
  Resources::Register(folder + "/catalogue.txt", "# test catalogue\nfirst\n\n  second  \r\nmissing\nhalf\n#third\n");
  for (const char* stem : {"first", "second"}) {
    Resources::Register(folder + "/" + stem + ".xml", std::string("<map>") + stem + "</map>");
    Resources::Register(folder + "/" + stem + ".json", std::string("[\"") + stem + "\"]");
  }
  Resources::Register(folder + "/half.xml", "<map/>");
  EXPECT_EQ(stages.LoadBuiltInCatalogue(folder), 2);
  EXPECT_EQ(Log::Count(LogLevel::Error), 2);  // "missing" and "half"
  EXPECT_TRUE(Log::Contains("\"half\""));
  stages.Initialize();
  EXPECT_EQ(stages.StageCount(), 2);
  stages.SetActiveStage(1);
  EXPECT_EQ(stages.GetActiveMapData().text, "<map>second</map>");
  EXPECT_EQ(stages.GetActivePuzzleData().text, "[\"second\"]");

  Log::Clear();
  EXPECT_EQ(stages.LoadBuiltInCatalogue("persistence-test-nothing"), 0);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

TEST_F(StageControllerTest, TheShippedCatalogueHasBothDocumentsForEveryStage) {
  auto catalogue = Resources::Text("stages/catalogue.txt");
  if (!catalogue) GTEST_SKIP() << "the stage catalogue is not built in yet";
  int stems = 0;
  std::istringstream lines{std::string(catalogue->text)};
  for (std::string line; std::getline(lines, line);) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos && line[first] != '#') ++stems;
  }
  EXPECT_EQ(stages.LoadBuiltInCatalogue(), stems);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wb::testing
