#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include <gmock/gmock.h>

#include "PersistenceTestSupport.h"
#include "persistence/SaveController.h"
#include "persistence/SaveJson.h"

namespace wb::testing {
namespace {

using ::testing::HasSubstr;

std::shared_ptr<SaveData> Snapshot(float elapsed = 0.0f, GameMode mode = GameMode::Check) {
  auto data = std::make_shared<SaveData>();
  data->elapsedTime = elapsed;
  data->gameMode = mode;
  return data;
}

// A played stage: three blocks, the first fitted with a hinted cell, and a board with a few
// hidden cells and one hint.
std::shared_ptr<SaveData> PlayedSnapshot() {
  auto data = Snapshot(37.25f, GameMode::NonCheck);
  PuzzleFitData first = PuzzleFitData::BasicData(0, 2);
  first.boardIndices = {{4, 2}, {5, 2}};
  first.boardStates = {LetterBoardCS::None, LetterBoardCS::Hint};
  data->puzzleFitDatas =
      std::vector<PuzzleFitData>{first, PuzzleFitData::BasicData(1, 1), PuzzleFitData::BasicData(2, 3)};
  std::vector<LetterBoardCS> board(90, LetterBoardCS::None);
  board[0] = LetterBoardCS::Hide;
  board[89] = LetterBoardCS::Hide;
  board[24] = LetterBoardCS::Hint;
  data->boardStates = board;
  return data;
}

std::string PlayedSnapshotJson() {
  std::string board;
  for (int i = 0; i < 90; ++i) board += (i ? "," : "") + std::string(i == 0 || i == 89 ? "1" : i == 24 ? "2" : "0");
  return R"({"elapsedTime":37.25,"gameMode":1,"puzzleFitDatas":[)"
         R"({"index":0,"boardIndices":[{"x":4,"y":2},{"x":5,"y":2}],"notFitIndex":0,"boardStates":[0,2]},)"
         R"({"index":1,"boardIndices":[{"x":-1,"y":-1}],"notFitIndex":1,"boardStates":[0]},)"
         R"({"index":2,"boardIndices":[{"x":-1,"y":-1},{"x":-1,"y":-1},{"x":-1,"y":-1}],"notFitIndex":2,"boardStates":[0,0,0]}],)"
         R"("boardStates":[)" +
         board + "]}";
}

class SaveControllerTest : public PersistenceTest {
 protected:
  std::string SnapshotsJson() { return PlainFile(SaveController::FILE_NAME); }
  SaveController Reloaded() {
    SaveController again;
    again.Initialize();
    return again;
  }

  /// Writes the table, reads it back, and finds every elapsedTime as it was, in both forms.
  static void ExpectEveryFloatReadsBack(const SaveTable& table);

  SaveController store;
};

TEST_F(SaveControllerTest, StartsEmptyWithoutAFileAndTheFirstStoreCreatesIt) {
  store.Initialize();
  ASSERT_TRUE(store.SaveDatas());
  EXPECT_TRUE(store.SaveDatas()->empty());
  EXPECT_FALSE(DataFolder::Exists(SaveController::FILE_NAME));
  store.SetSaveData(0, Snapshot());
  EXPECT_TRUE(DataFolder::Exists(SaveController::FILE_NAME));
  EXPECT_EQ(store.FilePath(), DataFolder::PathOf("save.dat").string());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SaveControllerTest, ASnapshotWithoutListsWritesNullAndReadsBackWithout) {
  store.Initialize();
  store.SetSaveData(0, Snapshot());
  EXPECT_EQ(SnapshotsJson(), R"({"0":{"elapsedTime":0.0,"gameMode":0,"puzzleFitDatas":null,"boardStates":null}})");
  std::shared_ptr<SaveData> read;
  ASSERT_TRUE(Reloaded().GetSaveData(0, read));
  EXPECT_FALSE(read->puzzleFitDatas);
  EXPECT_FALSE(read->boardStates);
}

TEST_F(SaveControllerTest, WritesAPlayedSnapshotExactlyAndReadsItBack) {
  store.Initialize();
  store.SetSaveData(12, PlayedSnapshot());
  EXPECT_EQ(SnapshotsJson(), "{\"12\":" + PlayedSnapshotJson() + "}");
  std::shared_ptr<SaveData> read;
  ASSERT_TRUE(Reloaded().GetSaveData(12, read));
  EXPECT_EQ(*read, *PlayedSnapshot());
}

TEST_F(SaveControllerTest, SnapshotsOfStagesZeroAndThreeAreBothInTheFile) {
  store.Initialize();
  store.SetSaveData(0, Snapshot(1.5f));
  store.SetSaveData(3, Snapshot(2.5f, GameMode::NonCheck));
  EXPECT_EQ(SnapshotsJson(), R"({"0":{"elapsedTime":1.5,"gameMode":0,"puzzleFitDatas":null,"boardStates":null},)"
                             R"("3":{"elapsedTime":2.5,"gameMode":1,"puzzleFitDatas":null,"boardStates":null}})");
  SaveController again = Reloaded();
  std::shared_ptr<SaveData> read;
  EXPECT_TRUE(again.GetSaveData(0, read));
  EXPECT_TRUE(again.GetSaveData(3, read));
  EXPECT_EQ(read->gameMode, GameMode::NonCheck);
  EXPECT_FALSE(again.GetSaveData(1, read));
  EXPECT_EQ(read, nullptr);
}

TEST_F(SaveControllerTest, RemovingAStageWithoutASnapshotStillRewritesTheFile) {
  store.Initialize();
  store.SetSaveData(3, Snapshot(4.0f));
  const std::string before = RawFile("save.dat");
  store.RemoveSaveData(5);
  EXPECT_NE(RawFile("save.dat"), before);  // a fresh vector: the file was written again
  EXPECT_EQ(SnapshotsJson(), R"({"3":{"elapsedTime":4.0,"gameMode":0,"puzzleFitDatas":null,"boardStates":null}})");
  ASSERT_TRUE(DataFolder::Remove("save.dat"));
  store.RemoveSaveData(5);
  EXPECT_TRUE(DataFolder::Exists("save.dat"));
  store.RemoveSaveData(3);
  EXPECT_EQ(SnapshotsJson(), "{}");
}

TEST_F(SaveControllerTest, TwoWritesOfOneTableDifferButDecipherAlike) {
  store.Initialize();
  store.SetSaveData(1, PlayedSnapshot());
  const std::string first = RawFile("save.dat");
  store.RemoveSaveData(7);
  const std::string second = RawFile("save.dat");
  EXPECT_NE(first, second);
  EXPECT_EQ(EncryptUtils::Decrypt(first), EncryptUtils::Decrypt(second));
}

TEST_F(SaveControllerTest, SharesTheStoredSnapshotSoChangesInPlaceReachTheNextWrite) {
  store.Initialize();
  store.SetSaveData(2, PlayedSnapshot());
  std::shared_ptr<SaveData> stored;
  ASSERT_TRUE(store.GetSaveData(2, stored));
  PuzzleFitData& block = (*stored->puzzleFitDatas)[1];
  block.boardIndices = {{9, 8}};  // a block moved by the player
  store.SetSaveData(0, Snapshot());
  std::shared_ptr<SaveData> read;
  ASSERT_TRUE(Reloaded().GetSaveData(2, read));
  EXPECT_EQ((*read->puzzleFitDatas)[1].boardIndices[0], (Index{9, 8}));
}

TEST_F(SaveControllerTest, LoadsTheFixtureMadeByTheOpensslProgram) {
  InstallFixture("save.dat", SaveController::FILE_NAME);
  store.Initialize();
  EXPECT_TRUE(Log::Lines().empty());
  ASSERT_EQ(store.SaveDatas()->size(), 2u);
  std::shared_ptr<SaveData> zero, three;
  ASSERT_TRUE(store.GetSaveData(0, zero));
  ASSERT_TRUE(store.GetSaveData(3, three));
  EXPECT_EQ(zero->elapsedTime, 12.5f);
  EXPECT_FALSE(zero->puzzleFitDatas);
  EXPECT_FALSE(zero->boardStates);
  EXPECT_EQ(three->elapsedTime, 123.456f);
  EXPECT_EQ(three->gameMode, GameMode::NonCheck);
  ASSERT_TRUE(three->puzzleFitDatas);
  const auto& fits = *three->puzzleFitDatas;
  ASSERT_EQ(fits.size(), 3u);
  EXPECT_EQ(fits[0].boardIndices, (std::vector<Index>{{4, 2}, {5, 2}, {6, 2}}));
  EXPECT_EQ(fits[0].boardStates[1], LetterBoardCS::Hint);
  EXPECT_TRUE(fits[0].IsFitted());
  EXPECT_EQ(fits[1].notFitIndex, -1);  // the member is missing
  EXPECT_EQ(fits[1].index, 1);
  EXPECT_EQ(fits[2].notFitIndex, 2);  // the extra member is ignored
  ASSERT_TRUE(three->boardStates);
  ASSERT_EQ(three->boardStates->size(), 90u);
  EXPECT_EQ((*three->boardStates)[45], LetterBoardCS::Hint);
  EXPECT_EQ((*three->boardStates)[17], LetterBoardCS::Hide);
}

TEST_F(SaveControllerTest, MissingMembersKeepTheValuesOfANewRecord) {
  WritePlainFile(SaveController::FILE_NAME, R"({"5":{},"6":{"puzzleFitDatas":[{},{"boardIndices":[{"y":3}]}]}})");
  store.Initialize();
  std::shared_ptr<SaveData> five, six;
  ASSERT_TRUE(store.GetSaveData(5, five));
  EXPECT_EQ(*five, SaveData{});
  ASSERT_TRUE(store.GetSaveData(6, six));
  ASSERT_EQ(six->puzzleFitDatas->size(), 2u);
  EXPECT_EQ((*six->puzzleFitDatas)[0], PuzzleFitData{});
  EXPECT_EQ((*six->puzzleFitDatas)[0].notFitIndex, -1);
  EXPECT_EQ((*six->puzzleFitDatas)[1].boardIndices, (std::vector<Index>{{0, 3}}));
  EXPECT_FALSE((*six->puzzleFitDatas)[0].IsFitted());
}

struct FloatCase {
  const char* name;
  float value;
  const char* text;  // as written
  float readsBack;   // as read again

  friend void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }
};

class ElapsedTimeTest : public SaveControllerTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(ElapsedTimeTest, IsWrittenInItsShortestFormWithAPointOrAnExponent) {
  const FloatCase& c = GetParam();
  EXPECT_EQ(savedata::FloatText(c.value), c.text);
  store.Initialize();
  store.SetSaveData(0, Snapshot(c.value));
  EXPECT_THAT(SnapshotsJson(), HasSubstr(std::string("{\"elapsedTime\":") + c.text + ",\"gameMode\""));
  std::shared_ptr<SaveData> read;
  ASSERT_TRUE(Reloaded().GetSaveData(0, read));
  EXPECT_EQ(std::memcmp(&read->elapsedTime, &c.readsBack, sizeof(float)), 0) << read->elapsedTime;
}

constexpr float FLOAT_MAX = std::numeric_limits<float>::max();

INSTANTIATE_TEST_SUITE_P(
    Values, ElapsedTimeTest,
    ::testing::Values(FloatCase{"zero", 0.0f, "0.0", 0.0f}, FloatCase{"negative zero", -0.0f, "-0.0", -0.0f},
                      FloatCase{"whole", 420.0f, "420.0", 420.0f}, FloatCase{"tenth", 0.1f, "0.1", 0.1f},
                      FloatCase{"fraction", 123.456f, "123.456", 123.456f},
                      FloatCase{"just under the limit", 419.99997f, "419.99997", 419.99997f},
                      FloatCase{"tiny", 1e-7f, "1e-07", 1e-7f}, FloatCase{"huge", 3e38f, "3e+38", 3e38f},
                      FloatCase{"two to the 24th", 16777216.0f, "16777216.0", 16777216.0f},
                      FloatCase{"smallest subnormal", std::numeric_limits<float>::denorm_min(), "1e-45",
                                std::numeric_limits<float>::denorm_min()},
                      FloatCase{"not a number", std::numeric_limits<float>::quiet_NaN(), "0.0", 0.0f},
                      FloatCase{"infinity", std::numeric_limits<float>::infinity(), "3.4028235e+38", FLOAT_MAX}),
    CaseName);

TEST_F(SaveControllerTest, EveryFloatReadsBackExactly) {
  // A sweep over the whole range of bit patterns, through the real writer and reader, in
  // tables of the stage indices a table may hold.
  std::vector<SaveTable> tables(1);
  for (std::uint64_t bits = 0; bits < (1ull << 32); bits += 0x10001) {
    float value;
    const auto pattern = static_cast<std::uint32_t>(bits);
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    if (tables.back().size() > static_cast<std::size_t>(savejson::MAX_STAGE_INDEX)) tables.emplace_back();
    const int stage = static_cast<int>(tables.back().size());
    tables.back()[stage] = Snapshot(value);
  }
  for (const SaveTable& table : tables) ExpectEveryFloatReadsBack(table);
}

void SaveControllerTest::ExpectEveryFloatReadsBack(const SaveTable& table) {
  const std::string json = savedata::ToJson(table);
  auto read = savedata::FromJson(json);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), table.size());
  for (const auto& [index, data] : table) {
    const float back = read->at(index)->elapsedTime;
    ASSERT_EQ(std::memcmp(&back, &data->elapsedTime, sizeof back), 0) << data->elapsedTime;
    const std::string text = savedata::FloatText(data->elapsedTime);
    ASSERT_NE(text.find_first_of(".e"), std::string::npos) << text;
    // The browser build's form reads back just as well.
    const std::string portable = savedata::FloatTextByPrintf(data->elapsedTime);
    ASSERT_NE(portable.find_first_of(".e"), std::string::npos) << portable;
    const float portableBack = std::strtof(portable.c_str(), nullptr);
    ASSERT_EQ(std::memcmp(&portableBack, &data->elapsedTime, sizeof back), 0) << portable;
  }
}

TEST(FloatTextTest, BothFormsAgreeOnEverydayTimes) {
  for (float value : {0.0f, 1.0f, 0.1f, 12.5f, 37.25f, 123.456f, 299.99f, 419.99997f, 420.0f, 16777216.0f})
    EXPECT_EQ(savedata::FloatTextByPrintf(value), savedata::FloatText(value));
}

std::vector<DamagedCase> DamagedSnapshotFiles() {
  return {
      {"eight bytes of Base64", Envelope::None, "AAAAAAAAAAA="},
      {"another key", Envelope::OtherKey, R"({"0":{"elapsedTime":1.0,"gameMode":0}})"},
      {"not JSON", Envelope::DefaultKey, R"({"0":{"elapsedTime":1.)"},
      {"a string for the mode", Envelope::DefaultKey, R"({"0":{"gameMode":"1"}})"},
      {"an unknown mode", Envelope::DefaultKey, R"({"0":{"gameMode":5}})"},
      {"an unknown cell state", Envelope::DefaultKey, R"({"0":{"boardStates":[0,3]}})"},
      {"a string for the time", Envelope::DefaultKey, R"({"0":{"elapsedTime":"12"}})"},
      {"an endless time", Envelope::DefaultKey, R"({"0":{"elapsedTime":1e999}})"},
      {"an object for the records", Envelope::DefaultKey, R"({"0":{"puzzleFitDatas":{}}})"},
      {"a fraction for a cell", Envelope::DefaultKey,
       R"({"0":{"puzzleFitDatas":[{"boardIndices":[{"x":1.5,"y":0}]}]}})"},
      {"a name that is no stage", Envelope::DefaultKey, R"({"0x1":{}})"},
      {"a snapshot that is null", Envelope::DefaultKey, R"({"0":null})"},
      {"a number at the top", Envelope::DefaultKey, "42"},
      {"trailing text", Envelope::DefaultKey, R"({"0":{}} and more)"},
      {"text that is not Base64", Envelope::None, "{\"0\":{\"elapsedTime\":5.0}}"},
  };
}

class DamagedSnapshotFileTest : public SaveControllerTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSnapshotFileTest, GivesAWarningAnEmptyTableAndIsKeptAside) {
  const std::string content = GetParam().File();
  ASSERT_TRUE(DataFolder::Write(SaveController::FILE_NAME, content));
  Log::Clear();
  EXPECT_NO_THROW(store.Initialize());
  ASSERT_TRUE(store.SaveDatas());  // every snapshot read, as opening its stage reads it
  EXPECT_GE(Warnings(), 1);
  EXPECT_TRUE(Log::Contains("save.dat.damaged-"));
  EXPECT_TRUE(store.SaveDatas()->empty());
  EXPECT_EQ(RawFile("save.dat"), content);
  EXPECT_EQ(NewestDamagedCopy("save.dat"), content);

  store.SetSaveData(4, Snapshot(3.0f));
  EXPECT_EQ(SnapshotsJson(), R"({"4":{"elapsedTime":3.0,"gameMode":0,"puzzleFitDatas":null,"boardStates":null}})");
  EXPECT_EQ(NewestDamagedCopy("save.dat"), content);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSnapshotFileTest, ::testing::ValuesIn(DamagedSnapshotFiles()), CaseName);

// A snapshot is read when its stage is first asked for; until then its text goes back into the
// file as it was, and a snapshot that turns out damaged costs only its own stage (the file is
// kept aside first).
TEST_F(SaveControllerTest, SnapshotsAreReadWhenAskedForAndTheOthersWrittenBackAsTheyWere) {
  const std::string later =
      R"({"elapsedTime":7.5,"gameMode":1,"puzzleFitDatas":null,"boardStates":null,"hints":[1,2]})";
  const std::string damaged = R"({"gameMode":"1"})";
  const std::string text = R"({"1":)" + later + R"(,"2":)" + damaged + R"(,"3":{"elapsedTime":3.0}})";
  const std::string content = EncryptUtils::Encrypt(text);
  ASSERT_TRUE(DataFolder::Write(SaveController::FILE_NAME, content));
  store.Initialize();
  EXPECT_EQ(store.Stages(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Warnings(), 0) << "nothing is read yet";

  std::shared_ptr<SaveData> third;
  ASSERT_TRUE(store.GetSaveData(3, third));
  third->elapsedTime = 4.0f;
  store.SetSaveData(3, third);
  EXPECT_EQ(SnapshotsJson(), R"({"1":)" + later + R"(,"2":)" + damaged +
                                 R"(,"3":{"elapsedTime":4.0,"gameMode":0,"puzzleFitDatas":null,"boardStates":null}})")
      << "the unread snapshots, an unknown member and all, are written back as they were";

  std::shared_ptr<SaveData> second;
  EXPECT_FALSE(store.GetSaveData(2, second)) << "the damaged snapshot's stage starts afresh";
  EXPECT_EQ(Warnings(), 2);  // the snapshot, and the copy of the file that held it
  EXPECT_EQ(NewestDamagedCopy("save.dat"), content);
  std::shared_ptr<SaveData> first;
  ASSERT_TRUE(store.GetSaveData(1, first));
  EXPECT_EQ(first->elapsedTime, 7.5f);
  EXPECT_EQ(first->gameMode, GameMode::NonCheck);
  EXPECT_EQ(store.Stages(), (std::vector<int>{1, 3}));
}

TEST_F(SaveControllerTest, AnEmptyFileOrNullIsAnEmptyTableAndTheNextStoreWritesAValidFile) {
  for (const std::string& content : {std::string(), EncryptUtils::Encrypt("null"), EncryptUtils::Encrypt("")}) {
    ASSERT_TRUE(DataFolder::Write(SaveController::FILE_NAME, content));
    SaveController fresh;
    Log::Clear();
    fresh.Initialize();
    EXPECT_TRUE(fresh.SaveDatas()->empty());
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(NewestDamagedCopy("save.dat"), "");
    fresh.SetSaveData(1, Snapshot());
    EXPECT_EQ(SnapshotsJson(), R"({"1":{"elapsedTime":0.0,"gameMode":0,"puzzleFitDatas":null,"boardStates":null}})");
  }
}

TEST_F(SaveControllerTest, AFailedWriteIsAWarningAndTheTableKeepsTheChange) {
  std::filesystem::create_directories(DataFolder::PathOf(SaveController::FILE_NAME));  // cannot be replaced
  store.Initialize();
  EXPECT_NO_THROW(store.SetSaveData(2, Snapshot(9.0f)));
  EXPECT_NO_THROW(store.RemoveSaveData(8));
  EXPECT_EQ(Warnings(), 1);  // once, until a write succeeds again
  EXPECT_THAT(Log::Lines().back().text, HasSubstr("save.dat"));
  std::shared_ptr<SaveData> kept;
  EXPECT_TRUE(store.GetSaveData(2, kept));
}

TEST_F(SaveControllerTest, ADamagedFileThatCannotBeKeptAsideIsNeverReplaced) {
  const std::string content = EncryptUtils::Encrypt("{\"0\":", "0123456789ABCDEF");
  ASSERT_TRUE(DataFolder::Write(SaveController::FILE_NAME, content));
  bool copiesFail = true;  // the copy cannot be made: no room for it
  DataFolder::SetStepHook([&](DataFolder::Step step, const std::filesystem::path& at) -> std::optional<std::string> {
    if (copiesFail && step == DataFolder::Step::WriteTemporary && at.string().find(".damaged-") != std::string::npos)
      return "No space left on device";
    return std::nullopt;
  });
  store.Initialize();
  store.SetSaveData(0, Snapshot());
  EXPECT_EQ(RawFile("save.dat"), content);
  EXPECT_TRUE(Log::Contains("was not written"));
  std::shared_ptr<SaveData> kept;
  EXPECT_TRUE(store.GetSaveData(0, kept));

  copiesFail = false;  // room again: the next write keeps it first
  store.SetSaveData(1, Snapshot());
  DataFolder::SetStepHook(nullptr);
  EXPECT_EQ(NewestDamagedCopy("save.dat"), content);
  EXPECT_EQ(Reloaded().SaveDatas()->size(), 2u);
}

TEST_F(SaveControllerTest, NothingIsStoredOrWrittenBeforeInitialize) {
  store.SetSaveData(0, Snapshot());
  store.RemoveSaveData(0);
  std::shared_ptr<SaveData> read = Snapshot();
  EXPECT_FALSE(store.GetSaveData(0, read));
  EXPECT_EQ(read, nullptr);
  EXPECT_FALSE(DataFolder::Exists(SaveController::FILE_NAME));
}

TEST_F(SaveControllerTest, AMissingSnapshotIsNotStored) {
  store.Initialize();
  store.SetSaveData(0, Snapshot(5.0f));
  store.SetSaveData(0, nullptr);
  std::shared_ptr<SaveData> read;
  ASSERT_TRUE(store.GetSaveData(0, read));
  EXPECT_EQ(read->elapsedTime, 5.0f);
  EXPECT_EQ(Warnings(), 1);
}

}  // namespace
}  // namespace wb::testing
