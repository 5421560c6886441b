#include <gtest/gtest.h>

#include <map>

#include "stagegen/StageDocuments.h"
#include "stagegen/StageGenerator.h"
#include "stagegen/StageValidator.h"
#include "stagegen/WordGrid.h"

namespace wb {
namespace {

const WordBank& ShippedBank() {
  static const WordBank bank = WordBank::Load(std::string(WB_SOURCE_DIR) + "/content/words");
  return bank;
}

std::string Documents(const Stage& stage) { return StageDocuments::WriteMap(stage) + StageDocuments::WritePieces(stage); }

TEST(StageGenerator, PlansRiseGentlyFromTheTutorial) {
  const int count = StageGenerator::DEFAULT_COUNT;
  StagePlan tutorial = StageGenerator::PlanFor(0, count);
  EXPECT_LE(tutorial.words, 4);
  EXPECT_LE(tutorial.blocks, 3);
  EXPECT_GE(tutorial.givenShare, 0.4);
  StagePlan previous = StageGenerator::PlanFor(1, count);
  for (int i = 2; i < count; ++i) {
    SCOPED_TRACE(i);
    StagePlan plan = StageGenerator::PlanFor(i, count);
    EXPECT_GE(plan.words, previous.words);
    EXPECT_LE(plan.words, previous.words + 1);
    EXPECT_GE(plan.blocks, previous.blocks);
    EXPECT_LE(plan.blocks, previous.blocks + 1);
    EXPECT_LE(plan.givenShare, previous.givenShare);
    previous = plan;
  }
  for (int i = count - 32; i < count; ++i) {
    EXPECT_GE(StageGenerator::PlanFor(i, count).words, 12);
    EXPECT_GE(StageGenerator::PlanFor(i, count).blocks, 12);
  }
}

TEST(StageGenerator, MakesStagesThatKeepEveryRuleAndMeetTheirPlan) {
  StageGenerator generator(ShippedBank(), 7);
  for (int index : {0, 1, 30, 80, 130, 159}) {
    SCOPED_TRACE(index);
    auto stage = generator.Generate(index);
    ASSERT_TRUE(stage);
    StagePlan plan = StageGenerator::PlanFor(index, 160);
    EXPECT_GE(static_cast<int>(stage->words.size()), plan.words);
    EXPECT_EQ(static_cast<int>(stage->blocks.size()), plan.blocks);
    for (const auto& v : StageValidator::CheckStage(index, *stage)) ADD_FAILURE() << Describe(v);
  }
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
               "가나다\t첫째 낱말을 풀어 쓴 글\n"
               "다라마\t둘째 낱말을 풀어 쓴 글\n"
               "마바사\t셋째 낱말을 풀어 쓴 글\n"
               "사아자\t넷째 낱말을 풀어 쓴 글\n"
               "가차카\t다섯째 낱말을 풀어 쓴 글\n");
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

}  // namespace
}  // namespace wb
