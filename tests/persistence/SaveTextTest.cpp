// The two save files are written straight to text. Files written before, through a JSON
// document with ordered members, must stay byte for byte what the game writes now: the
// reference writers here are that earlier way, kept only as the yardstick.
#include <limits>
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PersistenceTestSupport.h"
#include "persistence/ProgressData.h"
#include "persistence/SaveTable.h"

namespace wb::testing {
namespace {

using nlohmann::ordered_json;

ordered_json DocumentOfStates(const std::vector<LetterBoardCS>& states) {
  ordered_json array = ordered_json::array();
  for (LetterBoardCS s : states) array.push_back(static_cast<int>(s));
  return array;
}

std::string DocumentSnapshotText(const SaveTable& table) {
  std::string text = "{";
  for (const auto& [stage, data] : table) {
    ordered_json rest = ordered_json::object();
    rest["gameMode"] = static_cast<int>(data->gameMode);
    if (data->puzzleFitDatas) {
      ordered_json fits = ordered_json::array();
      for (const PuzzleFitData& fit : *data->puzzleFitDatas) {
        ordered_json indices = ordered_json::array();
        for (const Index& i : fit.boardIndices) indices.push_back(ordered_json{{"x", i.x}, {"y", i.y}});
        ordered_json record = ordered_json::object();
        record["index"] = fit.index;
        record["boardIndices"] = std::move(indices);
        record["notFitIndex"] = fit.notFitIndex;
        record["boardStates"] = DocumentOfStates(fit.boardStates);
        fits.push_back(std::move(record));
      }
      rest["puzzleFitDatas"] = std::move(fits);
    } else {
      rest["puzzleFitDatas"] = nullptr;
    }
    rest["boardStates"] = data->boardStates ? DocumentOfStates(*data->boardStates) : ordered_json(nullptr);
    if (text.size() > 1) text += ',';
    text += '"' + std::to_string(stage) + "\":{\"elapsedTime\":" + savedata::FloatText(data->elapsedTime) + "," +
            rest.dump().substr(1);
  }
  return text + "}";
}

std::string DocumentProgressText(const ProgressTable& table) {
  ordered_json root = ordered_json::object();
  for (const auto& [stage, data] : table) {
    ordered_json record = ordered_json::object();
    record["completed"] = data.completed;
    record["checkMode"] = data.checkMode;
    record["star"] = data.star;
    root[std::to_string(stage)] = std::move(record);
  }
  return root.dump();
}

// Tables of every shape a save can take, the extremes of each number included.
SaveTable RandomSnapshots(std::mt19937& random) {
  auto pick = [&](int least, int most) { return std::uniform_int_distribution<int>(least, most)(random); };
  const int extremes[] = {std::numeric_limits<int>::min(), -1, 0, 9, std::numeric_limits<int>::max()};
  auto number = [&] { return pick(0, 3) == 0 ? extremes[pick(0, 4)] : pick(-1, 9); };
  SaveTable table;
  for (int n = pick(0, 6); n > 0; --n) {
    auto data = std::make_shared<SaveData>();
    data->elapsedTime = std::uniform_real_distribution<float>(0, 500)(random);
    data->gameMode = pick(0, 1) ? GameMode::NonCheck : GameMode::Check;
    if (pick(0, 3)) {
      data->puzzleFitDatas.emplace();
      for (int b = pick(0, 14); b > 0; --b) {
        PuzzleFitData fit = PuzzleFitData::BasicData(number(), pick(0, 5));
        fit.notFitIndex = number();
        for (Index& at : fit.boardIndices) at = pick(0, 1) ? Index{number(), number()} : PuzzleFitData::NOT_ON_BOARD;
        for (LetterBoardCS& s : fit.boardStates) s = static_cast<LetterBoardCS>(pick(0, 2));
        data->puzzleFitDatas->push_back(fit);
      }
    }
    if (pick(0, 3)) {
      data->boardStates.emplace(pick(0, 1) ? 90 : pick(0, 95));
      for (LetterBoardCS& s : *data->boardStates) s = static_cast<LetterBoardCS>(pick(0, 2));
    }
    table[number()] = data;
  }
  return table;
}

ProgressTable RandomProgress(std::mt19937& random) {
  auto pick = [&](int least, int most) { return std::uniform_int_distribution<int>(least, most)(random); };
  ProgressTable table;
  for (int n = pick(0, 40); n > 0; --n) {
    const int stage = pick(0, 5) == 0 ? (pick(0, 1) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min())
                                      : pick(0, 200);
    table.Set(stage, ProgressData(pick(0, 1), pick(0, 1), pick(0, 3)));
  }
  return table;
}

class SaveTextTest : public PersistenceTest {};

TEST_F(SaveTextTest, SnapshotsAreWrittenAsTheDocumentWriterWroteThem) {
  std::vector<std::pair<std::string, SaveTable>> tables;
  tables.emplace_back("empty", SaveTable{});
  tables.emplace_back("the shipped fixture", *savedata::FromJson(Fixture("save.json")));
  std::mt19937 random(20240501);
  for (int i = 0; i < 300; ++i) tables.emplace_back("random table " + std::to_string(i), RandomSnapshots(random));
  for (const auto& [name, table] : tables) {
    SCOPED_TRACE(name);
    ASSERT_EQ(savedata::ToJson(table), DocumentSnapshotText(table));
  }
}

TEST_F(SaveTextTest, MovesToTakeBackFollowTheCellsOnlyWhenThereAreAny) {
  SaveTable table;
  auto data = std::make_shared<SaveData>();
  data->boardStates = std::vector<LetterBoardCS>(2, LetterBoardCS::None);
  data->undoSteps = std::vector<UndoStep>{{1, {{-1, -1}, {-1, -1}}}, {0, {{3, 0}}}};
  table[4] = data;
  const std::string text = savedata::ToJson(table);
  EXPECT_EQ(
      text,
      R"({"4":{"elapsedTime":0.0,"gameMode":0,"puzzleFitDatas":null,"boardStates":[0,0],)"
      R"("undoSteps":[{"block":1,"place":[{"x":-1,"y":-1},{"x":-1,"y":-1}]},{"block":0,"place":[{"x":3,"y":0}]}]}})");
  EXPECT_EQ(*savedata::FromJson(text)->at(4), *data);

  data->undoSteps.emplace();  // an empty history is no member at all
  EXPECT_EQ(savedata::ToJson(table),
            R"({"4":{"elapsedTime":0.0,"gameMode":0,"puzzleFitDatas":null,"boardStates":[0,0]}})");
}

TEST_F(SaveTextTest, MovesThatCannotBeReadAreDroppedAndTheSnapshotStays) {
  const char* broken[] = {
      R"({"2":{"elapsedTime":5.0,"gameMode":1,"puzzleFitDatas":null,"boardStates":null,"undoSteps":7}})",
      R"({"2":{"elapsedTime":5.0,"gameMode":1,"puzzleFitDatas":null,"boardStates":null,"undoSteps":[{"block":0}]}})",
      R"({"2":{"elapsedTime":5.0,"gameMode":1,"puzzleFitDatas":null,"boardStates":null,"undoSteps":[{"block":"a","place":[]}]}})",
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    const auto table = savedata::FromJson(text);
    ASSERT_TRUE(table && table->count(2));
    EXPECT_EQ(table->at(2)->elapsedTime, 5.f);
    EXPECT_EQ(table->at(2)->gameMode, GameMode::NonCheck);
    EXPECT_FALSE(table->at(2)->undoSteps);
  }
}

TEST_F(SaveTextTest, ProgressIsWrittenAsTheDocumentWriterWroteIt) {
  std::vector<std::pair<std::string, ProgressTable>> tables;
  tables.emplace_back("empty", ProgressTable{});
  tables.emplace_back("the shipped fixture", *ProgressTable::FromJson(Fixture("stage.json")));
  std::mt19937 random(20240502);
  for (int i = 0; i < 300; ++i) tables.emplace_back("random table " + std::to_string(i), RandomProgress(random));
  for (const auto& [name, table] : tables) {
    SCOPED_TRACE(name);
    ASSERT_EQ(table.ToJson(), DocumentProgressText(table));
  }
}

// The fixtures were written by hand, not by the game; read and written again, they give the
// same records in the same order.
TEST_F(SaveTextTest, TheShippedFixturesReadBackToTheSameRecords) {
  const SaveTable snapshots = *savedata::FromJson(Fixture("save.json"));
  const SaveTable again = *savedata::FromJson(savedata::ToJson(snapshots));
  ASSERT_EQ(again.size(), snapshots.size());
  for (const auto& [stage, data] : snapshots) EXPECT_EQ(*again.at(stage), *data) << "stage " << stage;

  const ProgressTable progress = *ProgressTable::FromJson(Fixture("stage.json"));
  const ProgressTable reread = *ProgressTable::FromJson(progress.ToJson());
  EXPECT_TRUE(std::equal(progress.begin(), progress.end(), reread.begin(), reread.end()));
  EXPECT_EQ(progress.ToJson(),
            R"({"0":{"completed":true,"checkMode":true,"star":3},"2":{"completed":true,"checkMode":false,"star":1},)"
            R"("1":{"completed":true,"checkMode":false,"star":2}})");
}

// A damaged or hostile file may hold any number of records; a stage named twice keeps its
// first place and its last record, as it did when the file was read into a document.
TEST_F(SaveTextTest, AProgressStageNamedTwiceKeepsItsPlaceAndItsLastRecord) {
  const auto table = ProgressTable::FromJson(
      R"({"4":{"completed":true,"star":1},"2":{"completed":true},"4":{"checkMode":true,"star":2}})");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->ToJson(),
            R"({"4":{"completed":false,"checkMode":true,"star":2},"2":{"completed":true,"checkMode":false,"star":0}})");
}

TEST_F(SaveTextTest, UnknownProgressMembersOfAnyShapeAreSkipped) {
  const auto table = ProgressTable::FromJson(
      R"({"0":{"note":{"a":[1,{"star":"x"}],"completed":7},"completed":true,"tags":[[],{}],"star":3,"x":null}})");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->ToJson(), R"({"0":{"completed":true,"checkMode":false,"star":3}})");
}

}  // namespace
}  // namespace wb::testing
