#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "StageFixture.h"
#include "stagegen/StageValidator.h"

namespace wb {
namespace {

using fixture::Block;
using fixture::SmallStage;
using fixture::Word;

std::set<std::string> RulesOf(const std::vector<Violation>& violations) {
  std::set<std::string> rules;
  for (const auto& v : violations) rules.insert(v.rule);
  return rules;
}

std::string Listing(const std::vector<Violation>& violations) {
  std::string out;
  for (const auto& v : violations) out += Describe(v) + "\n";
  return out;
}

TEST(StageValidator, TheSmallStageKeepsEveryRule) {
  auto violations = StageValidator::CheckStage(3, SmallStage());
  EXPECT_TRUE(violations.empty()) << Listing(violations);
}

TEST(StageValidator, EachBrokenRuleIsNamedWithItsStage) {
  struct Case {
    const char* name;
    std::function<void(Stage&)> breakIt;
    std::set<std::string> rules;
  };
  const Case cases[] = {
      {"a word skips a cell", [](Stage& s) { s.words[0].infos[3].xIndex = 6; }, {"word cells", "clean runs", "connected"}},
      {"a word runs right to left",
       [](Stage& s) { std::swap(s.words[1].infos[1].xIndex, s.words[1].infos[2].xIndex); },
       {"word cells", "block cells"}},
      {"cells do not spell the answer", [](Stage& s) { s.words[3].infos[1].letter = "자"; },
       {"word letters", "block cells"}},
      {"the answer is not Hangul", [](Stage& s) { s.words[2].answer = "과1"; }, {"word letters"}},
      {"a six-syllable answer",
       [](Stage& s) {
         s.words[1] = Word("개나리꽃나무", "이른 봄 울타리에 노랗게 피는 꽃을 단 것", 4, 3, false);
         s.blocks[3] = Block(s.words, {{5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}});
       },
       {"word letters"}},
      {"a clue too short", [](Stage& s) { s.words[2].ask = "짧은 풀이"; }, {"clue"}},
      {"a clue that gives the answer away", [](Stage& s) { s.words[1].ask = "봄에 피는 노란 개나리꽃 무리"; },
       {"clue"}},
      {"crossing letters disagree",
       [](Stage& s) {
         s.words[2].answer = "가일";
         s.words[2].infos[0].letter = "가";
       },
       {"crossing letters", "block cells"}},
      {"a word touches another side by side",
       [](Stage& s) { s.words.push_back(Word("비누", "손을 씻을 때 거품을 내는 물건", 5, 4, true)); },
       {"clean runs", "crossing", "connected"}},
      {"two words end to end",
       [](Stage& s) {
         s.words.push_back(Word("리본", "선물 상자를 묶는 예쁜 끈 장식", 7, 3, false));
         s.words.push_back(Word("본보기", "본받아 따를 만한 대상", 8, 3, true));
       },
       {"clean runs", "connected"}},
      {"the same word twice", [](Stage& s) { s.words.push_back(s.words[2]); }, {"repeated answer", "clean runs"}},
      {"a word crossing nothing",
       [](Stage& s) { s.words.push_back(Word("바다", "지구 겉면의 짠물이 모인 넓은 곳", 6, 7, false)); },
       {"crossing", "connected"}},
      {"two figures apart",
       [](Stage& s) {
         s.words.push_back(Word("바다", "지구 겉면의 짠물이 모인 넓은 곳", 6, 6, false));
         s.words.push_back(Word("다리", "강이나 내를 건너도록 놓은 시설", 7, 6, true));
       },
       {"connected"}},
      {"too few unused cells",
       [](Stage& s) {
         s.words.clear();
         for (int y = 0; y < 9; ++y)
           for (int x : {0, 5}) s.words.push_back(Word("가나다라마", "우리 글자의 첫 다섯 소리", x, y, false));
         s.blocks = {Block(s.words, {{0, 0}})};
       },
       {"unused cells", "clean runs", "repeated answer", "crossing", "connected"}},
      {"a block off the words", [](Stage& s) { s.blocks[1].cellDatas[0]->x = 8; }, {"block cells"}},
      {"a block with a wrong letter", [](Stage& s) { s.blocks[3].cellDatas[0]->letter = "너"; }, {"block cells"}},
      {"two blocks on one cell", [](Stage& s) { s.blocks.push_back(Block(s.words, {{1, 1}})); }, {"solvable"}},
      {"no blocks", [](Stage& s) { s.blocks.clear(); }, {"solvable"}},
      {"a block of six cells",
       [](Stage& s) {
         s.blocks = {Block(s.words, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {2, 2}}), Block(s.words, {{5, 3}, {6, 3}})};
       },
       {"block size"}},
      {"a block in two pieces",
       [](Stage& s) { s.blocks = {s.blocks[0], s.blocks[2], Block(s.words, {{2, 2}, {5, 3}, {6, 3}})}; },
       {"block shape"}},
      {"a block five rows tall",
       [](Stage& s) {
         s.words[3] = Word("무지개다리", "비 갠 하늘의 빛깔 띠를 건너는 길", 4, 1, true);
         s.blocks = {Block(s.words, {{1, 1}, {2, 1}, {3, 1}}), Block(s.words, {{2, 2}}),
                     Block(s.words, {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}}), Block(s.words, {{5, 3}, {6, 3}})};
       },
       {"block shape"}},
      {"twin blocks",
       [](Stage& s) {
         s.blocks = {s.blocks[0], s.blocks[1], Block(s.words, {{3, 1}}), Block(s.words, {{4, 1}, {4, 2}}),
                     Block(s.words, {{5, 3}}), Block(s.words, {{6, 3}})};
       },
       {"twin blocks"}},
      {"blocks that fit a second way",
       [](Stage& s) {
         // 도란도란: 도란 + 도 + 란 also lie as 도 + 란 + 도란.
         s.words = {Word("도란도란", "여럿이 나직하게 정답게 이야기하는 모양", 1, 1, false),
                    Word("란초", "잎이 길고 향기로운 꽃이 피는 풀", 2, 1, true)};
         s.blocks = {Block(s.words, {{1, 1}, {2, 1}}), Block(s.words, {{3, 1}}), Block(s.words, {{4, 1}}),
                     Block(s.words, {{2, 2}})};
       },
       {"ambiguous"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage = SmallStage();
    c.breakIt(stage);
    auto violations = StageValidator::CheckStage(7, stage);
    EXPECT_EQ(RulesOf(violations), c.rules) << Listing(violations);
    for (const auto& v : violations) {
      EXPECT_EQ(v.stage, 7);
      EXPECT_EQ(Describe(v).rfind("stage 7: " + v.rule + ": ", 0), 0u) << Describe(v);
    }
  }
}

TEST(StageValidator, ViolationsSayWhereTheFaultIs) {
  Stage stage = SmallStage();
  stage.words.push_back(Word("리본", "선물 상자를 묶는 예쁜 끈 장식", 7, 3, false));
  stage.words.push_back(Word("본보기", "본받아 따를 만한 대상", 8, 3, true));
  EXPECT_EQ(Listing(StageValidator::CheckStage(2, stage)),
            "stage 2: clean runs: across (4, 3)-(8, 3) \"개나리리본\" is read as one word but holds words 1 and 4\n"
            "stage 2: connected: words 4 and 5 are not joined to word 0 through crossings\n");
}

TEST(StageValidator, CatalogueRulesSpanStages) {
  Stage small = SmallStage();
  Stage lone = SmallStage();
  lone.blocks = {Block(lone.words, {{1, 1}, {2, 1}, {3, 1}})};
  lone.words.resize(1);
  lone.words[0].infos.resize(3);
  lone.words[0].answer = "사과나";
  struct Case {
    const char* name;
    std::vector<std::pair<int, const Stage*>> stages;
    int listed;
    CatalogueTargets targets;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"within the targets", {{0, &small}, {1, &small}}, 2, {2, 4, 2}, {}},
      {"an answer in three stages",
       {{0, &small}, {1, &small}, {2, &small}},
       3,
       {0, 0, 2},
       {"stage 2: answer reuse: \"개나리\" is already in stages 0 and 1; an answer may be in 2 stages at most",
        "stage 2: answer reuse: \"과일\" is already in stages 0 and 1; an answer may be in 2 stages at most",
        "stage 2: answer reuse: \"무지개\" is already in stages 0 and 1; an answer may be in 2 stages at most",
        "stage 2: answer reuse: \"사과나무\" is already in stages 0 and 1; an answer may be in 2 stages at most"}},
      {"too few stages and answers",
       {{0, &small}},
       1,
       {160, 1000, 2},
       {"catalogue: stage count: 1 stages, the catalogue holds 160",
        "catalogue: distinct answers: 4 distinct answers, fewer than 1000"}},
      {"a tutorial of one block",
       {{0, &lone}, {1, &small}},
       2,
       {0, 0, 2},
       {"stage 0: tutorial: the tutorial stage needs at least 2 blocks and a given letter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> found;
    for (const auto& v : StageValidator::CheckCatalogue(c.stages, c.listed, c.targets)) found.push_back(Describe(v));
    EXPECT_EQ(found, c.expected);
  }
}

}  // namespace
}  // namespace wb
