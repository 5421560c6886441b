#include <map>

#include <gtest/gtest.h>

#include "wordgen/GridFigures.h"
#include "wordgen/StageDocuments.h"
#include "wordgen/StageGenerator.h"
#include "wordgen/StageValidator.h"
#include "wordgen/WordGrid.h"

namespace wb {
namespace {

const WordBank& ShippedBank() {
  static const WordBank bank = WordBank::Load(std::string(WB_SOURCE_DIR) + "/content/words");
  return bank;
}

std::string Documents(const Stage& stage) {
  return StageDocuments::WriteMap(stage) + StageDocuments::WritePieces(stage);
}

TEST(StageGenerator, PlansRiseGentlyFromTheTutorial) {
  const int count = StageGenerator::DEFAULT_COUNT;
  StagePlan tutorial = StageGenerator::PlanFor(0);
  EXPECT_LE(tutorial.layout.maxCells, 10);
  EXPECT_LE(tutorial.blocks, 3);
  EXPECT_GE(tutorial.givenShare, 0.4);
  StagePlan previous = StageGenerator::PlanFor(1);
  EXPECT_LE(previous.layout.minCells, 12) << "the first stages are small";
  EXPECT_LE(previous.layout.meanTier, 1.2);
  for (int i = 2; i < count; ++i) {
    SCOPED_TRACE(i);
    StagePlan plan = StageGenerator::PlanFor(i);
    EXPECT_GE(plan.layout.minCells, previous.layout.minCells);
    EXPECT_LE(plan.layout.minCells, previous.layout.minCells + 1);
    EXPECT_GE(plan.blocks, previous.blocks);
    EXPECT_LE(plan.blocks, previous.blocks + 1);
    EXPECT_LE(plan.givenShare, previous.givenShare);
    EXPECT_GE(plan.layout.meanTier, previous.layout.meanTier);
    // What the validator holds each stage to.
    if (i >= ContentTargets::DENSE_FROM) {
      EXPECT_GE(plan.layout.minCells, ContentTargets::MIN_CELL_SHARE * 90);
    }
    if (i >= ContentTargets::LOOPS_FROM) {
      EXPECT_GE(plan.layout.minLoops, ContentTargets::MIN_LOOPS);
    }
    if (i < ContentTargets::TOP_TIER_FROM) {
      EXPECT_LT(plan.layout.maxTier, ContentTargets::TOP_TIER);
    }
    previous = plan;
  }
  for (int i = count - 32; i < count; ++i) EXPECT_GE(StageGenerator::PlanFor(i).blocks, 12);
}

TEST(StageGenerator, MakesStagesThatKeepEveryRuleAndMeetTheirPlan) {
  StageGenerator generator(ShippedBank(), 7);
  for (int index : {0, 1, 30, 80, 130, 159}) {
    SCOPED_TRACE(index);
    auto stage = generator.Generate(index);
    ASSERT_TRUE(stage);
    StagePlan plan = StageGenerator::PlanFor(index);
    GridFigures figures = GridFigures::Of(stage->words);
    EXPECT_GE(figures.wordCells, plan.layout.minCells);
    EXPECT_LE(figures.wordCells, plan.layout.maxCells);
    EXPECT_GE(figures.Loops(), plan.layout.minLoops);
    EXPECT_EQ(static_cast<int>(stage->blocks.size()), plan.blocks);
    for (const auto& v : StageValidator::CheckStage(index, *stage, &ShippedBank())) ADD_FAILURE() << Describe(v);
  }
}

TEST(StageGenerator, TheTutorialStageStaysAsPlayersKnowIt) {
  StageGenerator generator(ShippedBank(), 3);
  auto stage = generator.Generate(0);
  ASSERT_TRUE(stage);
  std::vector<std::string> answers;
  for (const auto& word : stage->words) answers.push_back(word.answer);
  EXPECT_EQ(answers, (std::vector<std::string>{"보조개", "장난감", "육개장", "감자탕"}));
  EXPECT_EQ(StageDocuments::WritePieces(*stage),
            "[\n {\"cellDatas\":[{\"x\":2,\"y\":2,\"letter\":\"보\"}]},\n"
            " {\"cellDatas\":[{\"x\":6,\"y\":5,\"letter\":\"탕\"}]},\n"
            " {\"cellDatas\":[{\"x\":4,\"y\":2,\"letter\":\"개\"},{\"x\":4,\"y\":3,\"letter\":\"장\"},"
            "{\"x\":5,\"y\":3,\"letter\":\"난\"}]}\n]\n");
}

TEST(StageGenerator, AnEmptyBankMakesNoStage) {
  WordBank bank;
  StageGenerator generator(bank, 1);
  EXPECT_FALSE(generator.Generate(0));
  EXPECT_FALSE(generator.Generate(40));
}

TEST(StageGenerator, TheSameSeedMakesTheSameStages) {
  StageGenerator first(ShippedBank(), 11), second(ShippedBank(), 11), other(ShippedBank(), 12);
  bool differs = false;
  for (int index = 0; index < 6; ++index) {
    auto a = first.Generate(index), b = second.Generate(index), c = other.Generate(index);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(Documents(*a), Documents(*b)) << "stage " << index;
    differs = differs || Documents(*a) != Documents(*c);
  }
  EXPECT_TRUE(differs) << "another seed should make other stages";
}

TEST(StageGenerator, AnAnswerServesTwoStagesAtMost) {
  // A bank of a handful of words runs out after two stages.
  WordBank bank;
  bank.AddFile("a.tsv",
               "가나다\t첫째 낱말을 풀어 쓴 글\t1\t뜻\n"
               "다라마\t둘째 낱말을 풀어 쓴 글\t1\t뜻\n"
               "마바사\t셋째 낱말을 풀어 쓴 글\t1\t뜻\n"
               "사아자\t넷째 낱말을 풀어 쓴 글\t1\t뜻\n"
               "가차카\t다섯째 낱말을 풀어 쓴 글\t1\t뜻\n");
  ASSERT_EQ(bank.Notes(), std::vector<std::string>{});
  StageGenerator generator(bank, 1);
  std::map<std::string, int> stagesOf;
  int made = 0;
  for (int index = 0; index < 4; ++index) {
    auto stage = generator.Generate(index);
    if (!stage) break;
    ++made;
    for (const auto& word : stage->words) ++stagesOf[word.answer];
  }
  EXPECT_GE(made, 1);
  EXPECT_LT(made, 4);
  for (const auto& [answer, stages] : stagesOf) EXPECT_LE(stages, 2) << answer;

  std::string error;
  EXPECT_FALSE(StageGenerator(bank, 1).GenerateCatalogue(160, error));
  EXPECT_EQ(error, "stage " + std::to_string(made) + ": no layout found for its plan");
}

TEST(StageGenerator, AnAnswerComesBackOnlyWithItsSecondClueAHundredStagesOn) {
  StageGenerator generator(ShippedBank(), StageGenerator::DEFAULT_SEED);
  std::string error;
  auto stages = generator.GenerateCatalogue(ContentTargets::MIN_REUSE_GAP + 48, error);
  ASSERT_TRUE(stages) << error;
  std::map<std::string, std::vector<std::pair<int, std::string>>> uses;  // answer: stage, clue
  for (int i = 0; i < static_cast<int>(stages->size()); ++i)
    for (const auto& word : (*stages)[i].words) uses[word.answer].push_back({i, word.ask});
  int again = 0;
  for (const auto& [answer, list] : uses) {
    SCOPED_TRACE(answer);
    ASSERT_LE(list.size(), 2u);
    auto listings = ShippedBank().Listings(answer);
    ASSERT_FALSE(listings.empty());
    EXPECT_EQ(list[0].second, listings[0]->clue) << "the first use asks the first clue";
    if (list.size() < 2) continue;
    ++again;
    ASSERT_EQ(listings.size(), 2u);
    EXPECT_EQ(list[1].second, listings[1]->clue);
    EXPECT_GE(list[1].first - list[0].first, ContentTargets::MIN_REUSE_GAP);
  }
  EXPECT_GT(again, 0) << "the bank's second clues are used";
  // The answers it would have taken again are used ones without a second clue.
  auto wanted = generator.WantedSecondClues();
  EXPECT_FALSE(wanted.empty());
  for (const auto& answer : wanted) {
    EXPECT_EQ(ShippedBank().Listings(answer).size(), 1u) << answer;
    EXPECT_TRUE(uses.count(answer)) << answer;
  }
}

}  // namespace
}  // namespace wb
