#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "stagegen/DailyFolder.h"
#include "stagegen/StagegenCommand.h"
#include "wordgen/ContentTargets.h"
#include "wordgen/DailyStage.h"
#include "wordgen/StageDocuments.h"
#include "wordgen/StageValidator.h"
#include "wordgen/WordGrid.h"

namespace wb {
namespace {

using fixture::ReadFile;
using fixture::TempFolder;

const std::string WORDS = std::string(WB_SOURCE_DIR) + "/content/words";

const WordBank& Bank() {
  static const WordBank bank = WordBank::Load(WORDS);
  return bank;
}

CalendarDate Date(const char* text) { return *CalendarDate::Parse(text); }

TEST(DailyStage, TheSameDateMakesTheSameDocumentsWhateverWasMadeBefore) {
  // A maker that has made other days first keeps their answers; the day must not depend on
  // that, nor on the order the days were asked in.
  DailyStage warm(Bank());
  for (const char* other : {"2027-01-19", "2027-01-11", "2026-12-31"}) ASSERT_TRUE(warm.Make(Date(other)));
  for (const char* text : {"2027-01-03", "2027-01-20", "2027-01-29"}) {
    SCOPED_TRACE(text);
    DailyStage fresh(Bank());
    auto first = fresh.Documents(Date(text));
    DailyStage stepped(Bank());  // as the game makes it, a step a frame
    int steps = 0;
    while (!stepped.PrepareStep(Date(text))) ASSERT_LE(++steps, DailyStage::BLOCK_DAYS) << "a step makes headway";
    auto fromSteps = stepped.Documents(Date(text));
    ASSERT_TRUE(first && fromSteps);
    EXPECT_EQ(first->map, fromSteps->map);
    EXPECT_EQ(first->pieces, fromSteps->pieces);
    auto again = fresh.Documents(Date(text));
    auto fromWarm = warm.Documents(Date(text));
    ASSERT_TRUE(first && again && fromWarm);
    EXPECT_EQ(first->map, again->map);
    EXPECT_EQ(first->pieces, again->pieces);
    EXPECT_EQ(first->map, fromWarm->map);
    EXPECT_EQ(first->pieces, fromWarm->pieces);
  }
}

TEST(DailyStage, AYearOfDaysKeepsTheRulesAndNeverAsksAnAnswerWithinThirtyDays) {
  DailyStage maker(Bank());
  const CalendarDate first = Date("2027-01-01");
  std::map<int, std::set<std::string>> answersOfDay;
  std::string previousMap;
  for (int i = 0; i < 365; ++i) {
    const CalendarDate date = first.PlusDays(i);
    SCOPED_TRACE(date.ToString());
    auto stage = maker.Make(date);
    ASSERT_TRUE(stage);
    for (const auto& v : StageValidator::CheckStage(DailyStage::PlanIndexOf(date), *stage, &Bank()))
      ADD_FAILURE() << Describe(v);
    // Of the middle of the catalogue: a crossword of a dozen words and more, in many blocks.
    EXPECT_GE(stage->words.size(), 12u);
    EXPECT_GE(stage->blocks.size(), 12u);
    EXPECT_GE(WordGrid(stage->words).WordCellCount(), 38);
    const int day = date.DayNumber();
    for (const auto& word : stage->words) {
      for (int before = day - DailyStage::DAYS_APART; before < day; ++before)
        EXPECT_FALSE(answersOfDay[before].count(word.answer))
            << word.answer << " again after " << day - before << " days";
      answersOfDay[day].insert(word.answer);
    }
    std::string map = StageDocuments::WriteMap(*stage);
    EXPECT_NE(map, previousMap);
    previousMap = map;
  }
}

TEST(DailyStage, MondayFollowsAnEarlierStageOfTheCatalogueThanSunday) {
  EXPECT_EQ(DailyStage::PlanIndexOf(Date("2027-01-04")), DailyStage::FIRST_PLAN);  // a Monday
  EXPECT_EQ(DailyStage::PlanIndexOf(Date("2027-01-10")), DailyStage::FIRST_PLAN + 6 * DailyStage::PLAN_STEP);
  EXPECT_LT(DailyStage::PlanIndexOf(Date("2027-01-10")), ContentTargets::STAGE_COUNT);
}

struct Result {
  int code;
  std::string out, err;
};

Result RunStagegen(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = StagegenCommand::Run(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(DailyCommand, WritesTheDayThatValidateAccepts) {
  TempFolder folder;
  const std::string dir = folder.Path().string();
  for (const char* date : {"2027-01-03", "2027-01-04"}) {
    Result made = RunStagegen({"daily", date, "--out", dir, "--words", WORDS});
    ASSERT_EQ(made.code, StagegenCommand::OK) << made.err;
  }
  EXPECT_EQ(ReadFile(folder.Path() / DailyFolder::LIST_NAME), "2027-01-03\n2027-01-04\n");
  auto expected = DailyStage(Bank()).Documents(Date("2027-01-03"));
  EXPECT_EQ(ReadFile(folder.Path() / "daily_2027-01-03.xml"), expected->map);
  EXPECT_EQ(ReadFile(folder.Path() / "daily_2027-01-03.json"), expected->pieces);

  Result checked = RunStagegen({"validate", dir, "--words", WORDS});
  EXPECT_EQ(checked.code, StagegenCommand::OK) << checked.out << checked.err;
  EXPECT_NE(checked.out.find("2 stages of the day"), std::string::npos) << checked.out;
}

TEST(DailyCommand, ValidateFindsAnAnswerAskedAgainWithinThirtyDays) {
  TempFolder folder;
  const std::string dir = folder.Path().string();
  ASSERT_EQ(RunStagegen({"daily", "2027-01-03", "--out", dir, "--words", WORDS}).code, StagegenCommand::OK);
  // The same stage again three weeks later.
  for (const char* kind : {".xml", ".json"})
    std::filesystem::copy_file(folder.Path() / (std::string("daily_2027-01-03") + kind),
                               folder.Path() / (std::string("daily_2027-01-24") + kind));
  fixture::WriteFile(folder.Path() / DailyFolder::LIST_NAME, "2027-01-03\n2027-01-24\n");
  Result checked = RunStagegen({"validate", dir, "--words", WORDS});
  EXPECT_EQ(checked.code, StagegenCommand::FAILED);
  EXPECT_NE(checked.out.find("2027-01-24 asks"), std::string::npos) << checked.out;
}

TEST(DailyCommand, AWrongDateIsBadUsageWithAClearMessage) {
  TempFolder folder;
  const std::string dir = folder.Path().string();
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"daily", "2027-02-30", "--out", dir}, "not a day of the calendar"},
      {{"daily", "tomorrow", "--out", dir}, "not a date written YYYY-MM-DD"},
      {{"daily", "1900-01-01", "--out", dir}, "outside the years"},
      {{"daily", "--out", dir}, "daily needs one date"},
      {{"daily", "2027-01-03"}, "daily needs --out DIR"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    Result result = RunStagegen(args);
    EXPECT_EQ(result.code, StagegenCommand::BAD_USAGE);
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "nothing written for a wrong date";
}

}  // namespace
}  // namespace wb
