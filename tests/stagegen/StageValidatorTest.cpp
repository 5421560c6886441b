#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "StageFixture.h"
#include "wordgen/StageValidator.h"
#include "wordgen/WordBank.h"

namespace wb {
namespace {

using fixture::AskedAnew;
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
      {"a word skips a cell",
       [](Stage& s) { s.words[0].infos[3].xIndex = 6; },
       {"word cells", "clean runs", "connected"}},
      {"a word runs right to left",
       [](Stage& s) { std::swap(s.words[1].infos[1].xIndex, s.words[1].infos[2].xIndex); },
       {"word cells", "block cells"}},
      {"cells do not spell the answer",
       [](Stage& s) { s.words[3].infos[1].letter = "자"; },
       {"word letters", "block cells"}},
      {"the answer is not Hangul", [](Stage& s) { s.words[2].answer = "과1"; }, {"word letters"}},
      {"a six-syllable answer",
       [](Stage& s) {
         s.words[1] = Word("개나리울타리", "이른 봄 노랗게 꽃이 피는 집 둘레의 경계", 4, 3, false);
         s.blocks[3] = Block(s.words, {{5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}});
       },
       {"word letters"}},
      {"a clue too short", [](Stage& s) { s.words[2].ask = "짧은 풀이"; }, {"clue"}},
      {"a clue that gives the answer away",
       [](Stage& s) { s.words[1].ask = "봄에 피는 노란 개나리꽃 무리"; },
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
       {"unused cells", "clean runs", "repeated answer", "same ending", "shared syllable", "theme cluster", "crossing",
        "connected"}},
      {"a block off the words", [](Stage& s) { s.blocks[1].cellDatas[0]->x = 8; }, {"block cells"}},
      {"a block with a wrong letter", [](Stage& s) { s.blocks[3].cellDatas[0]->letter = "너"; }, {"block cells"}},
      {"two blocks on one cell",
       [](Stage& s) {
         s.blocks.push_back(Block(s.words, {{1, 1}}));
       },
       {"solvable"}},
      {"no blocks", [](Stage& s) { s.blocks.clear(); }, {"solvable"}},
      {"a block of six cells",
       [](Stage& s) {
         s.blocks = {Block(s.words, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {2, 2}}),
                     Block(s.words, {{5, 3}, {6, 3}})};
       },
       {"block size"}},
      {"a block in two pieces",
       [](Stage& s) {
         s.blocks = {s.blocks[0], s.blocks[2], Block(s.words, {{2, 2}, {5, 3}, {6, 3}})};
       },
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
         s.blocks = {s.blocks[0],
                     s.blocks[1],
                     Block(s.words, {{3, 1}}),
                     Block(s.words, {{4, 1}, {4, 2}}),
                     Block(s.words, {{5, 3}}),
                     Block(s.words, {{6, 3}})};
       },
       {"twin blocks"}},
      {"two answers share a piece",
       [](Stage& s) { s.words.push_back(Word("나리꽃", "여름에 주황빛으로 피는 백합 무리의 풀", 6, 2, true)); },
       {"shared piece"}},
      {"a clue holds the start of another answer",
       [](Stage& s) { s.words[3].ask = "비 갠 뒤 사과 빛깔부터 보랏빛까지 걸리는 띠"; },
       {"clue gives away"}},
      {"a clue holds the middle of another answer",
       [](Stage& s) { s.words[3].ask = "비 갠 뒤 나리꽃 빛깔부터 보랏빛까지 걸리는 띠"; },
       {"clue gives away"}},
      {"four answers hold one syllable",
       [](Stage& s) {
         s.words.push_back(Word("나비", "꽃을 찾아 날아다니는 곤충", 0, 5, false));
         s.words.push_back(Word("하나", "수를 셀 때 맨 처음의 수", 0, 8, false));
       },
       {"shared syllable", "crossing", "connected"}},
      {"three answers start or end in one syllable",
       [](Stage& s) { s.words.push_back(Word("개미", "땅속에 굴을 파고 무리 지어 사는 곤충", 0, 6, false)); },
       {"theme cluster", "crossing", "connected"}},
      {"three answers end alike",
       [](Stage& s) {
         s.words.push_back(Word("머리", "목 위의 얼굴과 털이 난 부분", 6, 2, true));
         s.words.push_back(Word("소리", "귀로 들을 수 있는 공기의 떨림", 6, 7, false));
       },
       {"same ending", "crossing", "connected"}},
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

TEST(StageValidator, TheFiguresOfAStageCountFromTheirStages) {
  // The small stage fills 9 cells and closes no loop: enough early on, not later.
  struct Case {
    int index;
    std::set<std::string> rules;
  };
  // It shares 3 of its 9 letter cells: too few from stage 64 on.
  const Case cases[] = {{31, {}},
                        {32, {"loops"}},
                        {63, {"loops"}},
                        {64, {"loops", "shared cells"}},
                        {96, {"loops", "cell share", "shared cells"}}};
  for (const auto& c : cases) {
    auto violations = StageValidator::CheckStage(c.index, SmallStage());
    EXPECT_EQ(RulesOf(violations), c.rules) << "stage " << c.index << "\n" << Listing(violations);
  }
  EXPECT_EQ(Listing(StageValidator::CheckStage(96, SmallStage())),
            "stage 96: cell share: 9 of the 90 cells hold letters (10.0 %), fewer than 45.0 % from stage 96 on\n"
            "stage 96: loops: the words close 0 loops, fewer than 2 from stage 32 on\n"
            "stage 96: shared cells: 3 of the 9 letter cells lie in two words (33.3 %), fewer than 45.0 % from stage "
            "64 on\n");
}

TEST(StageValidator, WordsAreCrossedOftenEnoughFromTheirStages) {
  // 개나리꽃 is crossed only at its first letter: three letters in a row that nothing
  // crosses, and a long answer crossed once.
  Stage longTail = SmallStage();
  longTail.words[1] = Word("개나리꽃", "이른 봄 울타리에 노랗게 피는 봄꽃", 4, 3, false);
  struct Case {
    int index;
    std::set<std::string> rules;
  };
  const Case cases[] = {{15, {}},
                        {16, {"uncrossed letters"}},
                        {31, {"uncrossed letters"}},
                        {32, {"uncrossed letters", "long answers crossed", "loops"}}};
  for (const auto& c : cases) {
    auto violations = StageValidator::CheckStage(c.index, longTail);
    EXPECT_EQ(RulesOf(violations), c.rules) << "stage " << c.index << "\n" << Listing(violations);
  }
  EXPECT_EQ(
      Listing(StageValidator::CheckStage(20, longTail)),
      "stage 20: uncrossed letters: word 1 \"개나리꽃\" has 3 letters in a row that no word crosses; from stage 16 "
      "on at most 2\n");
}

/// The small stage's answers with a tier and kind each; `changes` edits the lines first.
WordBank SmallStageBank(const std::function<void(std::vector<std::string>&)>& changes = nullptr) {
  std::vector<std::string> lines = {
      "사과나무\t가을이면 빨간 열매가 주렁주렁 달리는 나무\t1\t뜻",
      "개나리\t이른 봄 울타리에 노랗게 피는 꽃\t1\t뜻",
      "과일\t먹을 수 있는 열매를 통틀어 이르는 말\t1\t뜻",
      "무지개\t비 갠 뒤 하늘에 걸리는 일곱 빛깔 띠\t2\t뜻",
  };
  if (changes) changes(lines);
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  WordBank bank;
  bank.AddFile("words.tsv", text);
  EXPECT_EQ(bank.Notes(), std::vector<std::string>{});
  return bank;
}

TEST(StageValidator, TheWordBankKeepsAnswersApartAndTheTopTierLate) {
  struct Case {
    const char* name;
    int index;
    std::function<void(std::vector<std::string>&)> changes;
    std::set<std::string> rules;
  };
  const Case cases[] = {
      {"every answer in the bank", 7, nullptr, {}},
      // From stage 32 on the small stage also closes too few loops, from 64 on it shares too
      // few cells and from 96 on fills too few.
      {"a top-tier answer too early",
       95,
       [](auto& l) { l[1] = "개나리\t이른 봄 울타리에 노랗게 피는 꽃\t4\t뜻"; },
       {"tier", "loops", "shared cells"}},
      {"a top-tier answer in time",
       96,
       [](auto& l) { l[1] = "개나리\t이른 봄 울타리에 노랗게 피는 꽃\t4\t뜻"; },
       {"loops", "shared cells", "cell share"}},
      {"a clue the bank does not hold",
       7,
       [](auto& l) { l[2] = "과일\t나무나 풀에 열려 먹을 수 있는 열매\t1\t뜻"; },
       {"word bank"}},
      {"the answer's second clue",
       7,
       [](auto& l) { l.insert(l.begin(), "과일\t나무나 풀에 열려 먹을 수 있는 열매\t1\t뜻"); },
       {}},
      {"answers kept apart", 7, [](auto& l) { l[2] += "\t사과나무"; }, {"kept apart"}},
      {"an answer the bank lacks", 7, [](auto& l) { l.pop_back(); }, {"word bank"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordBank bank = SmallStageBank(c.changes);
    auto violations = StageValidator::CheckStage(c.index, SmallStage(), &bank);
    EXPECT_EQ(RulesOf(violations), c.rules) << Listing(violations);
  }
  WordBank apart = SmallStageBank([](auto& l) { l[2] += "\t사과나무"; });
  EXPECT_EQ(Listing(StageValidator::CheckStage(7, SmallStage(), &apart)),
            "stage 7: kept apart: word 0 \"사과나무\" and word 2 \"과일\" are kept apart in the word bank\n");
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
  Stage small = SmallStage(), again = AskedAnew("다시 묻는"), third = AskedAnew("세 번째로 묻는");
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
  auto each = [](const std::string& prefix, const std::string& rest) {
    std::vector<std::string> lines;
    for (const char* answer : {"개나리", "과일", "무지개", "사과나무"})
      lines.push_back(prefix + "\"" + answer + "\"" + rest);
    return lines;
  };
  const Case cases[] = {
      {"within the targets", {{0, &small}, {100, &again}}, 101, {101, 4, 2, false}, {}},
      {"an answer in three stages",
       {{0, &small}, {100, &again}, {200, &third}},
       201,
       {0, 0, 2, false},
       each("stage 200: answer reuse: ", " is already in stages 0 and 100; an answer may be in 2 stages at most")},
      {"an answer back too soon",
       {{0, &small}, {99, &again}},
       100,
       {0, 0, 2, false},
       each("stage 99: answer reuse: ",
            " is already in stage 0, 99 stages before; an answer comes back 100 stages later at the earliest")},
      {"an answer back with the same clue",
       {{0, &small}, {100, &small}},
       101,
       {0, 0, 2, false},
       each("stage 100: clue repeated: ", " is asked with the clue of stage 0 again; a second use needs its own clue")},
      {"too few stages and answers",
       {{0, &small}},
       1,
       {160, 1000, 2, false},
       {"catalogue: stage count: 1 stages, the catalogue holds 160",
        "catalogue: distinct answers: 4 distinct answers, fewer than 1000"}},
      {"a tutorial of one block",
       {{0, &lone}, {100, &small}},
       2,
       {0, 0, 2, false},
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

namespace wb {
namespace {

/// Two words crossing through each other's middles: a plus.
Stage PlusStage() {
  Stage stage;
  stage.words = {Word("고구마", "땅속 덩이뿌리를 쪄서 먹는 자줏빛 작물", 1, 2, false),
                 Word("야구장", "투수와 타자가 겨루는 경기를 하는 곳", 2, 1, true)};
  stage.blocks = {Block(stage.words, {{1, 2}, {2, 2}}), Block(stage.words, {{2, 3}})};
  return stage;
}

/// Two words starting in one cell.
Stage CornerStage() {
  Stage stage;
  stage.words = {Word("가방", "책이나 물건을 넣어 들고 다니는 것", 1, 1, false),
                 Word("가위", "종이나 천을 자르는 두 날 달린 도구", 1, 1, true)};
  stage.blocks = {Block(stage.words, {{2, 1}}), Block(stage.words, {{1, 2}})};
  return stage;
}

/// The fixtures' answers with a tier and kind each; the rainbow's clue may count as a double
/// meaning.
WordBank FiguresBank(bool blankRainbow) {
  WordBank bank;
  bank.AddFile("words.tsv", std::string("사과나무\t가을이면 빨간 열매가 주렁주렁 달리는 나무\t1\t뜻\n"
                                        "개나리\t이른 봄 울타리에 노랗게 피는 꽃\t1\t뜻\n"
                                        "과일\t먹을 수 있는 열매를 통틀어 이르는 말\t1\t뜻\n") +
                                "무지개\t비 갠 뒤 하늘에 걸리는 일곱 빛깔 띠\t1\t" + (blankRainbow ? "겹뜻" : "뜻") +
                                "\n" +
                                "고구마\t땅속 덩이뿌리를 쪄서 먹는 자줏빛 작물\t2\t뜻\n"
                                "야구장\t투수와 타자가 겨루는 경기를 하는 곳\t3\t겹뜻\n"
                                "가방\t책이나 물건을 넣어 들고 다니는 것\t1\t뜻\n"
                                "가위\t종이나 천을 자르는 두 날 달린 도구\t1\t뜻\n");
  EXPECT_EQ(bank.Notes(), std::vector<std::string>{});
  return bank;
}

TEST(StageValidator, TheCatalogueFiguresCrossingsCluesAndTiers) {
  Stage small = fixture::SmallStage(), plus = PlusStage(), corner = CornerStage();
  // The small stage crosses 3 times, never inside both words; the plus once, inside both;
  // the corner once, where both words start. Pages are 16 stages long.
  struct Case {
    const char* name;
    std::vector<std::pair<int, const Stage*>> stages;
    bool blankRainbow;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a catalogue that keeps every figure", {{0, &small}, {16, &plus}, {17, &plus}, {18, &plus}}, true, {}},
      {"too few crossings inside both words",
       {{0, &small}, {1, &small}, {2, &small}, {3, &small}, {4, &small}, {5, &small}, {16, &plus}},
       true,
       {"catalogue: crossings inside: 5.3 % of the 19 crossings lie inside both words, fewer than 15.0 %"}},
      {"too many words starting in one cell",
       {{0, &corner}, {1, &plus}, {16, &plus}, {17, &plus}},
       true,
       {"catalogue: crossings at starts: 25.0 % of the 4 crossings are two words starting in one cell, more than "
        "15.0 %"}},
      {"too few clues that are not plain definitions",
       {{0, &small}, {1, &small}, {2, &small}, {16, &plus}, {17, &plus}},
       false,
       {"catalogue: clue kinds: 12.5 % of the 16 clues are not plain definitions, fewer than 15.0 %"}},
      {"a page easier than the one before",
       {{0, &plus}, {16, &small}, {30, &plus}, {31, &plus}, {32, &plus}},
       true,
       {"catalogue: tier curve: page 2 (stages 16 to 31) has a mean tier of 1.75, not above page 1's 2.50"}},
      {"double meanings and sayings no more often later",
       {{0, &small}, {1, &plus}, {16, &plus}, {17, &plus}, {18, &corner}},
       true,
       {"catalogue: harder clues later: 33.3 % of the later half's clues are double meanings or sayings, not more "
        "than the earlier half's 33.3 %"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordBank bank = FiguresBank(c.blankRainbow);
    std::vector<std::string> found;
    for (const auto& v : StageValidator::CheckCatalogue(c.stages, 0, {0, 0, 0, true, 0}, &bank))
      found.push_back(Describe(v));
    EXPECT_EQ(found, c.expected);
    // Without the word bank only the crossings are held to their figures; a part of a
    // catalogue to none.
    for (const auto& v : StageValidator::CheckCatalogue(c.stages, 0, {0, 0, 0, true, 0}))
      EXPECT_EQ(v.rule.rfind("crossings", 0), 0u) << Describe(v);
    EXPECT_TRUE(StageValidator::CheckCatalogue(c.stages, 0, {0, 0, 0, false, 0}, &bank).empty());
  }
}

TEST(StageValidator, TheLastStagesAskForTheLaterTiers) {
  // The corner opens the catalogue at tier 1; the small stage closes it 200 stages on, its
  // answers at the tiers given.
  Stage corner = CornerStage(), small = fixture::SmallStage();
  struct Case {
    const char* name;
    const char* tiers;  // of 사과나무, 개나리, 과일, 무지개
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"late enough", "3223", {}},
      {"too many answers of tier 1",
       "3331",
       {"catalogue: late tiers: 25.0 % of the answers of stages 134 to 200 are of tier 1, more than 15.0 %"}},
      {"too low a mean tier",
       "2222",
       {"catalogue: late tiers: the answers of stages 134 to 200 have a mean tier of 2.00, below 2.30"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordBank bank;
    bank.AddFile("words.tsv", std::string("사과나무\t가을이면 빨간 열매가 주렁주렁 달리는 나무\t") + c.tiers[0] +
                                  "\t뜻\n개나리\t이른 봄 울타리에 노랗게 피는 꽃\t" + c.tiers[1] +
                                  "\t뜻\n과일\t먹을 수 있는 열매를 통틀어 이르는 말\t" + c.tiers[2] +
                                  "\t뜻\n무지개\t비 갠 뒤 하늘에 걸리는 일곱 빛깔 띠\t" + c.tiers[3] +
                                  "\t뜻\n가방\t책이나 물건을 넣어 들고 다니는 것\t1\t뜻\n"
                                  "가위\t종이나 천을 자르는 두 날 달린 도구\t1\t뜻\n");
    ASSERT_EQ(bank.Notes(), std::vector<std::string>{});
    std::vector<std::string> found;
    for (const auto& v : StageValidator::CheckCatalogue({{0, &corner}, {200, &small}}, 0, {0, 0, 0, true, 0}, &bank))
      if (v.rule == "late tiers") found.push_back(Describe(v));
    EXPECT_EQ(found, c.expected);
  }
}

}  // namespace
}  // namespace wb
