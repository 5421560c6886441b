#include <memory>
#include <set>

#include <gmock/gmock.h>

#include "PersistenceTestSupport.h"
#include "content/StageFingerprint.h"
#include "persistence/SaveController.h"
#include "persistence/SnapshotEditions.h"
#include "persistence/StageController.h"

namespace wb::testing {
namespace {

using ::testing::HasSubstr;

constexpr const char* OLD_EDITION = "0123456789abcdef";

class SnapshotEditionsTest : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    DataFolder::Remove(SnapshotEditions::FILE_NAME);
  }
  void TearDown() override {
    DataFolder::SetStepHook(nullptr);
    DataFolder::Remove(SnapshotEditions::FILE_NAME);
    PersistenceTest::TearDown();
  }

  /// A catalogue of `count` small stages whose documents differ from stage to stage.
  void WithStages(int count) {
    for (int i = 0; i < count; ++i) {
      texts.push_back("<map><word>" + std::to_string(i) + "</word></map>");
      texts.push_back("[{\"stage\":" + std::to_string(i) + "}]");
    }
    std::vector<TextResource> maps, pieces;
    for (int i = 0; i < count; ++i) {
      maps.push_back({"stage.xml", texts[2 * i]});
      pieces.push_back({"stage.json", texts[2 * i + 1]});
    }
    stages.SetStageDatas(maps, pieces);
    stages.SetStageCount(count);
  }
  /// The loaded catalogue with the first edition's tutorial in place of its own.
  void WithFirstEditionTutorial() {
    auto maps = stages.MapDatas();
    auto pieces = stages.PuzzleDatas();
    texts.push_back(Fixture("first-edition-tutorial.xml"));
    texts.push_back(Fixture("first-edition-tutorial.json"));
    maps[0].text = texts[texts.size() - 2];
    pieces[0].text = texts.back();
    stages.SetStageDatas(maps, pieces);
  }
  std::string EditionOf(int stage) const {
    return StageFingerprint(stages.MapDatas()[stage].text, stages.PuzzleDatas()[stage].text);
  }
  /// Snapshots of these stages, stored in save.dat.
  void WithSnapshots(const std::set<int>& withSnapshots) {
    saves.Initialize();
    for (int stage : withSnapshots) {
      auto snapshot = std::make_shared<SaveData>();
      snapshot->elapsedTime = 12.5f;
      saves.SetSaveData(stage, snapshot);
    }
  }
  void WithRecord(const std::string& text) { ASSERT_TRUE(DataFolder::Write(SnapshotEditions::FILE_NAME, text)); }
  static std::set<int> StagesWithSnapshots(const SaveController& store) {
    std::set<int> found;
    for (const auto& [stage, snapshot] : *store.SaveDatas()) found.insert(stage);
    return found;
  }
  /// The snapshots save.dat holds when the game starts next.
  static std::set<int> StagesOnDisk() {
    SaveController again;
    again.Initialize();
    return StagesWithSnapshots(again);
  }
  static bool SetAsideLogged(int stage) {
    return Log::Contains("stage " + std::to_string(stage) + ": its snapshot was made under an earlier edition");
  }

  std::vector<std::string> texts;
  StageController stages;
  SaveController saves;
};

TEST_F(SnapshotEditionsTest, ASnapshotOfAnOldEditionIsSetAsideAndOneOfAnUnchangedStageIsResumed) {
  WithStages(4);
  WithSnapshots({1, 2, 3});
  // Stage 1 is as it was; stage 2 has changed since its snapshot; stage 3 has no line and so
  // comes from the first edition, which these test stages are not.
  WithRecord("# editions\n1 " + EditionOf(1) + "\n2 " + OLD_EDITION + "\n");

  SnapshotEditions::Reconcile(saves, stages);

  EXPECT_EQ(StagesWithSnapshots(saves), (std::set<int>{1}));
  EXPECT_EQ(StagesOnDisk(), (std::set<int>{1}));
  std::shared_ptr<SaveData> resumed;
  ASSERT_TRUE(saves.GetSaveData(1, resumed));
  EXPECT_FLOAT_EQ(resumed->elapsedTime, 12.5f);
  EXPECT_FALSE(SetAsideLogged(1));
  EXPECT_TRUE(SetAsideLogged(2));
  EXPECT_TRUE(SetAsideLogged(3));
  EXPECT_EQ(Warnings(), 0);
  // The record now names the editions every snapshot from here on is made under.
  std::map<int, std::string> expected;
  for (int i = 0; i < 4; ++i) expected[i] = EditionOf(i);
  EXPECT_EQ(SnapshotEditions::Parse(RawFile(SnapshotEditions::FILE_NAME)), expected);
}

TEST_F(SnapshotEditionsTest, SnapshotsFromBeforeTheRecordAreOfTheFirstEdition) {
  // The shipped catalogue: the first edition's tutorial is the one the two tests below were
  // played on; since then every stage has changed, the tutorial's wording of 감자탕 too. A
  // snapshot of the first edition's tutorial, made without a record, is resumed on it.
  ASSERT_GT(stages.LoadBuiltInCatalogue(), 5);
  WithFirstEditionTutorial();
  stages.SetStageCount(static_cast<int>(stages.MapDatas().size()));
  auto first = SnapshotEditions::Parse(std::string(Resources::Text(SnapshotEditions::FIRST_EDITION)->text));
  ASSERT_EQ(first.size(), 160u);
  ASSERT_EQ(first[0], EditionOf(0));
  ASSERT_NE(first[5], EditionOf(5));
  WithSnapshots({0, 5});

  SnapshotEditions::Reconcile(saves, stages);

  EXPECT_EQ(StagesOnDisk(), (std::set<int>{0}));
  EXPECT_TRUE(SetAsideLogged(5));
}

TEST_F(SnapshotEditionsTest, ANewCatalogueSetsAsideTheSnapshotsOfItsChangedStagesAndKeepsProgress) {
  // A player of an earlier catalogue: snapshots of the tutorial, of stage 1 and of stage 159,
  // and stages cleared up to 150. Only the tutorial's documents are as they were (the first
  // edition's tutorial stands in for the shipped one, whose wording has changed since).
  ASSERT_GE(stages.LoadBuiltInCatalogue(), 160);
  WithFirstEditionTutorial();
  stages.SetStageCount(static_cast<int>(stages.MapDatas().size()));
  WithRecord(Fixture("editions-160.txt"));
  auto before = SnapshotEditions::Parse(Fixture("editions-160.txt"));
  ASSERT_EQ(before.size(), 160u);
  ASSERT_EQ(before[0], EditionOf(0));
  ASSERT_NE(before[1], EditionOf(1));
  ASSERT_NE(before[159], EditionOf(159));
  std::string progress = "{";
  for (int i = 0; i <= 150; ++i)
    progress += (i ? "," : "") + ("\"" + std::to_string(i) + "\":{\"completed\":true,\"checkMode\":true,\"star\":2}");
  WritePlainFile(StageController::FILE_NAME, progress + "}");
  std::string stored = RawFile(StageController::FILE_NAME);
  WithSnapshots({0, 1, 159});

  SnapshotEditions::Reconcile(saves, stages);

  EXPECT_EQ(StagesOnDisk(), (std::set<int>{0}));
  EXPECT_FALSE(SetAsideLogged(0));
  EXPECT_TRUE(SetAsideLogged(1));
  EXPECT_TRUE(SetAsideLogged(159));
  EXPECT_EQ(RawFile(StageController::FILE_NAME), stored);
  stages.LoadProgressDatas();
  EXPECT_EQ(stages.LastUnlockStage(), 151);
  EXPECT_EQ(SnapshotEditions::Parse(RawFile(SnapshotEditions::FILE_NAME))[1], EditionOf(1));
}

TEST_F(SnapshotEditionsTest, ProgressAndSnapshotsBeyondTheCatalogueStayAsTheyAre) {
  WithStages(2);
  WritePlainFile(StageController::FILE_NAME, R"({"0":{"completed":true,"checkMode":true,"star":3}})");
  std::string progress = RawFile(StageController::FILE_NAME);
  WithSnapshots({0, 7});
  WithRecord("0 " + std::string(OLD_EDITION) + "\n");

  SnapshotEditions::Reconcile(saves, stages);

  EXPECT_EQ(StagesOnDisk(), (std::set<int>{7}));
  EXPECT_EQ(RawFile(StageController::FILE_NAME), progress);
}

TEST_F(SnapshotEditionsTest, ADamagedRecordIsWarnedOfAndItsGoodLinesStillCount) {
  WithStages(3);
  WithSnapshots({0, 1, 2});
  WithRecord("0 " + EditionOf(0) + "\nnot a line\n1 " + EditionOf(1) + " extra\n2 " + EditionOf(2) + "\n-4 " +
             OLD_EDITION + "\n");

  SnapshotEditions::Reconcile(saves, stages);

  EXPECT_EQ(StagesOnDisk(), (std::set<int>{0, 2}));
  EXPECT_EQ(Warnings(), 1);
  EXPECT_TRUE(Log::Contains("has 3 unreadable lines"));
}

TEST_F(SnapshotEditionsTest, AStaleSnapshotThatCannotBeRemovedIsNeverResumedLater) {
  WithStages(2);
  WithSnapshots({0, 1});
  WithRecord("0 " + EditionOf(0) + "\n1 " + OLD_EDITION + "\n");
  const std::filesystem::path file = DataFolder::PathOf(SaveController::FILE_NAME);
  DataFolder::SetStepHook([file](DataFolder::Step step, const std::filesystem::path& at) -> std::optional<std::string> {
    if (step == DataFolder::Step::WriteTemporary && IsTemporaryOf(at, file)) return "No space left on device";
    return std::nullopt;
  });

  SnapshotEditions::Reconcile(saves, stages);
  DataFolder::SetStepHook(nullptr);

  // save.dat still holds it, so the record keeps its old edition: the next start sets it
  // aside again instead of laying it over the new stage.
  EXPECT_EQ(StagesOnDisk(), (std::set<int>{0, 1}));
  EXPECT_EQ(SnapshotEditions::Parse(RawFile(SnapshotEditions::FILE_NAME))[1], OLD_EDITION);
  SaveController next;
  next.Initialize();
  Log::Clear();
  SnapshotEditions::Reconcile(next, stages);
  EXPECT_EQ(StagesOnDisk(), (std::set<int>{0}));
  EXPECT_TRUE(SetAsideLogged(1));
}

// The game reads the built-in stages' fingerprints from the table stagegen ships with them
// instead of hashing every document at each start: the table must be those documents' own.
TEST(ShippedFingerprints, AreThoseOfTheBuiltInDocuments) {
  StageController stages;
  ASSERT_GT(stages.LoadBuiltInCatalogue(), 0);
  stages.Initialize();
  auto current = SnapshotEditions::Current(stages);
  ASSERT_EQ(static_cast<int>(current.size()), stages.StageCount());
  for (int i = 0; i < stages.StageCount(); ++i)
    EXPECT_EQ(current[i], StageFingerprint(stages.MapDatas()[i].text, stages.PuzzleDatas()[i].text))
        << stages.MapDatas()[i].name
        << ": content/stages/fingerprints.txt is out of date (stagegen generate writes it)";
}

TEST(ShippedFingerprints, AreNotTakenForDocumentsThatOnlyShareABuiltInName) {
  StageController stages;
  ASSERT_GT(stages.LoadBuiltInCatalogue(), 0);
  auto maps = stages.MapDatas();
  auto pieces = stages.PuzzleDatas();
  const std::string otherPieces = "[]";
  pieces[0].text = otherPieces;  // the built-in map with another piece document, same names
  stages.SetStageDatas(maps, pieces);
  stages.Initialize();
  EXPECT_EQ(SnapshotEditions::Current(stages)[0], StageFingerprint(maps[0].text, otherPieces));
}

TEST(StageFingerprint, ChangesWithEitherDocument) {
  const std::string base = StageFingerprint("<map>가</map>", "[1]");
  EXPECT_EQ(base.size(), 16u);
  EXPECT_EQ(StageFingerprint("<map>가</map>", "[1]"), base);
  for (const auto& other : {StageFingerprint("<map>나</map>", "[1]"), StageFingerprint("<map>가</map>", "[2]"),
                            StageFingerprint("<map>가</map>[", "1]")})
    EXPECT_NE(other, base);
}

}  // namespace
}  // namespace wb::testing
