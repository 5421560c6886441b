#include <set>

#include <gtest/gtest.h>

#include "wordgen/Hangul.h"
#include "wordgen/WordBank.h"

namespace wb {
namespace {

TEST(Hangul, SplitsOnlyHangulSyllables) {
  struct Case {
    std::string text;
    std::optional<std::vector<std::string>> expected;
  };
  const Case cases[] = {
      {"가나다", std::vector<std::string>{"가", "나", "다"}},
      {"힣", std::vector<std::string>{"힣"}},
      {"", std::vector<std::string>{}},
      {"가a", std::nullopt},
      {"가 나", std::nullopt},
      {"ㄱ나", std::nullopt},          // a lone jamo is not a syllable
      {"\xEA\xB0", std::nullopt},      // cut short
      {"\xC0\xAF", std::nullopt},      // overlong
      {"\xED\xA0\x80", std::nullopt},  // a surrogate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitHangulSyllables(c.text), c.expected);
  }
  EXPECT_EQ(CountCharacters("봄, spring!"), 10u);
  EXPECT_EQ(CountCharacters("\xFF"), std::nullopt);
}

const std::string FIELDS =
    "a line holds the answer, the clue, the tier and the kind, and may add the answers kept apart, all split by tabs";

TEST(WordBank, KeepsGoodEntriesAndNotesEveryOneLeftOut) {
  WordBank bank;
  bank.AddFile("a.tsv",
               "# 주제 제목\n"
               "\n"
               "사과\t가을에 빨갛게 익는 새콤달콤한 과일\t1\t뜻\n"
               "바닷가\t파도가 밀려드는 모래 언덕 근처\t1\t뜻\r\n"
               "나무 없는 줄\n"
               "하늘\t맑은 날 올려다보는 파란 곳\n"
               "가\t한 글자뿐인 답은 너무 짧다\t1\t뜻\n"
               "가나다라마바\t여섯 글자라서 너무 길어요\t1\t뜻\n"
               "TV\t영상을 보여 주는 상자 모양 기계\t1\t뜻\n"
               "구름\t하늘 위\t1\t뜻\n"
               "눈사람\t" +
                   std::string(61, 'a') +
                   "\t1\t뜻\n"
                   "바다\t넓고 깊은 바다에 사는 물고기 떼\t1\t뜻\n");
  bank.AddFile("b.tsv", "바닷가\t파도가 밀려드는 모래 언덕 근처\t1\t뜻\n감자\t땅속에서 자라는 둥근 덩이줄기\t2\t뜻\n");

  std::vector<std::string> answers;
  for (const auto& e : bank.Entries()) answers.push_back(e.answer);
  EXPECT_EQ(answers, (std::vector<std::string>{"사과", "바닷가", "감자"}));
  EXPECT_EQ(bank.Entries()[1].clue, "파도가 밀려드는 모래 언덕 근처");
  EXPECT_EQ(bank.Entries()[1].syllables, (std::vector<std::string>{"바", "닷", "가"}));
  EXPECT_EQ(bank.Entries()[1].source, "a.tsv:4");
  EXPECT_EQ(bank.Entries()[2].topic, 1);

  const std::vector<std::string> expected = {
      "a.tsv:5: skipped: " + FIELDS + ": 나무 없는 줄",
      "a.tsv:6: skipped: " + FIELDS + ": 하늘\t맑은 날 올려다보는 파란 곳",
      "a.tsv:7: skipped: the answer must be 2 to 5 Hangul syllables: 가\t한 글자뿐인 답은 너무 짧다\t1\t뜻",
      "a.tsv:8: skipped: the answer must be 2 to 5 Hangul syllables: 가나다라마바\t여섯 글자라서 너무 길어요\t1\t뜻",
      "a.tsv:9: skipped: the answer must be 2 to 5 Hangul syllables: TV\t영상을 보여 주는 상자 모양 기계\t1\t뜻",
      "a.tsv:10: skipped: the clue has 4 characters, not 8 to 60: 구름\t하늘 위\t1\t뜻",
      "a.tsv:11: skipped: the clue has 61 characters, not 8 to 60: 눈사람\t" + std::string(61, 'a') + "\t1\t뜻",
      "a.tsv:12: skipped: the clue contains the answer: 바다\t넓고 깊은 바다에 사는 물고기 떼\t1\t뜻",
      "b.tsv:1: skipped: the same clue is already at a.tsv:4: 바닷가\t파도가 밀려드는 모래 언덕 근처\t1\t뜻",
  };
  EXPECT_EQ(bank.Notes(), expected);
}

TEST(WordBank, ReadsTierKindAndTheAnswersKeptApart) {
  WordBank bank;
  bank.AddFile("a.tsv",
               "세종대왕\t훈민정음을 펴낸 조선 제4대 임금\t1\t뜻\n"
               "사공\t○○이 많으면 배가 산으로 간다\t1\t빈칸\n"
               "일출\t'일몰'의 반대말, 아침에 해가 떠오르는 일\t2\t반대\t해돋이, 일몰,해돋이\n"
               "편도\t돌아오지 않고 가기만 하는 길, 목구멍 양옆의 기관\t4\t겹뜻\t\n");
  ASSERT_EQ(bank.Notes(), std::vector<std::string>{});
  ASSERT_EQ(bank.Entries().size(), 4u);
  struct Expected {
    int tier;
    ClueKind kind;
    std::vector<std::string> keptApart;
  };
  const Expected expected[] = {
      {1, ClueKind::Definition, {}},
      {1, ClueKind::Blank, {}},
      {2, ClueKind::Opposite, {"해돋이", "일몰"}},
      {4, ClueKind::DoubleMeaning, {}},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(bank.Entries()[i].answer);
    EXPECT_EQ(bank.Entries()[i].tier, expected[i].tier);
    EXPECT_EQ(bank.Entries()[i].kind, expected[i].kind);
    EXPECT_EQ(bank.Entries()[i].keptApart, expected[i].keptApart);
  }
  for (auto kind :
       {ClueKind::Definition, ClueKind::Blank, ClueKind::Opposite, ClueKind::ShortForm, ClueKind::DoubleMeaning})
    EXPECT_EQ(ParseClueKind(ClueKindName(kind)), kind);
}

TEST(WordBank, RefusesMalformedLinesWithTheReason) {
  struct Case {
    std::string line, reason;
  };
  const Case cases[] = {
      {"하늘\t맑은 날 올려다보는 파란 곳\t1", FIELDS},
      {"하늘\t맑은 날 올려다보는 파란 곳\t1\t뜻\t구름\t바다", FIELDS},
      {"하늘\t맑은 날 올려다보는 파란 곳\t5\t뜻", "the tier must be 1 to 4, not \"5\""},
      {"하늘\t맑은 날 올려다보는 파란 곳\t\t뜻", "the tier must be 1 to 4, not \"\""},
      {"하늘\t맑은 날 올려다보는 파란 곳\t12\t뜻", "the tier must be 1 to 4, not \"12\""},
      {"하늘\t맑은 날 올려다보는 파란 곳\t1\t정의", "the kind must be 뜻, 빈칸, 반대, 준말 or 겹뜻, not \"정의\""},
      {"사공\t○이 많으면 배가 산으로 간다\t1\t빈칸",
       "a 빈칸 clue shows one ○ for each of the answer's 2 syllables, not 1"},
      {"사공\t사람이 많으면 배가 산으로 간다\t1\t빈칸",
       "a 빈칸 clue shows one ○ for each of the answer's 2 syllables, not 0"},
      {"사공\t○○이 많으면 배가 산으로 간다\t1\t뜻", "only a 빈칸 clue holds ○"},
      {"하늘\t맑은 날 올려다보는 파란 곳\t1\t뜻\t하늘", "an answer is not kept apart from itself"},
      {"하늘\t맑은 날 올려다보는 파란 곳\t1\t뜻\t창공,,허공",
       "the answers kept apart must each be 2 to 5 Hangul syllables, not \"\""},
      {"하늘\t맑은 날 올려다보는 파란 곳\t1\t뜻\tsky",
       "the answers kept apart must each be 2 to 5 Hangul syllables, not \"sky\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    WordBank bank;
    bank.AddFile("a.tsv", c.line + "\n");
    EXPECT_TRUE(bank.Entries().empty());
    EXPECT_EQ(bank.Notes(), std::vector<std::string>{"a.tsv:1: skipped: " + c.reason + ": " + c.line});
  }
}

TEST(WordBank, KeptApartListsAreSymmetricAcrossFiles) {
  WordBank bank;
  // 남대문 names 숭례문 before it is read; 일몰 is named by 일출 after it was read; 해넘이
  // is not in the bank at all.
  bank.AddFile("a.tsv",
               "남대문\t서울 중구에 있는 조선 시대 도성의 정문\t1\t뜻\t숭례문\n"
               "일몰\t저녁에 해가 서쪽으로 지는 일\t2\t뜻\n");
  bank.AddFile("b.tsv",
               "숭례문\t국보 제1호였던 서울 도성의 남쪽 문\t2\t뜻\n"
               "일출\t아침에 해가 동쪽에서 떠오르는 일\t2\t뜻\t일몰,해넘이\n");
  EXPECT_EQ(bank.Notes(), std::vector<std::string>{});
  struct Case {
    std::string a, b;
    bool apart;
  };
  const Case cases[] = {
      {"남대문", "숭례문", true}, {"숭례문", "남대문", true}, {"일몰", "일출", true},    {"일출", "일몰", true},
      {"일출", "해넘이", true},   {"해넘이", "일출", true},   {"남대문", "일출", false}, {"해넘이", "노을", false},
  };
  for (const auto& c : cases) EXPECT_EQ(bank.AreKeptApart(c.a, c.b), c.apart) << c.a << " " << c.b;
  EXPECT_EQ(bank.Find("숭례문")->keptApart, std::vector<std::string>{"남대문"});
  EXPECT_EQ(bank.Find("일몰")->keptApart, std::vector<std::string>{"일출"});
  EXPECT_EQ(bank.Find("없는말"), nullptr);
}

TEST(WordBank, AnAnswerTakesASecondClueButNoThird) {
  WordBank bank;
  bank.AddFile("a.tsv",
               "편도\t돌아오지 않고 가기만 하는 길\t2\t뜻\t왕복\n"
               "소나기\t여름에 갑자기 세차게 쏟아지다 그치는 비\t1\t뜻\n");
  bank.AddFile("b.tsv",
               "편도\t목구멍 양옆에 있는 둥근 기관\t3\t뜻\t인후\n"
               "소나기\t여름에 갑자기 세차게 쏟아지다 그치는 비\t2\t뜻\n"
               "편도\t세 번째로 적힌 같은 답의 다른 풀이\t1\t뜻\n");
  EXPECT_EQ(bank.Notes(),
            (std::vector<std::string>{
                "b.tsv:2: skipped: the same clue is already at a.tsv:2: 소나기\t여름에 갑자기 세차게 쏟아지다 그치는 "
                "비\t2\t뜻",
                "b.tsv:3: skipped: the answer is already listed at a.tsv:1 and b.tsv:1; an answer takes at most 2 "
                "clues: 편도\t세 번째로 적힌 같은 답의 다른 풀이\t1\t뜻"}));
  auto listings = bank.Listings("편도");
  ASSERT_EQ(listings.size(), 2u);
  // The first clue is the one first in file-name order; each keeps its own tier and kind,
  // and both keep apart from what either lists.
  EXPECT_EQ(listings[0]->source, "a.tsv:1");
  EXPECT_EQ(listings[0]->listing, 0);
  EXPECT_EQ(listings[1]->listing, 1);
  EXPECT_EQ(listings[1]->tier, 3);
  EXPECT_EQ(bank.Find("편도"), listings[0]);
  for (const WordEntry* listing : listings)
    EXPECT_EQ(std::set<std::string>(listing->keptApart.begin(), listing->keptApart.end()),
              (std::set<std::string>{"왕복", "인후"}))
        << listing->source;
  EXPECT_TRUE(bank.AreKeptApart("인후", "편도"));
  EXPECT_EQ(bank.FindListing("편도", "목구멍 양옆에 있는 둥근 기관"), listings[1]);
  EXPECT_EQ(bank.FindListing("편도", "어느 쪽에도 없는 풀이"), nullptr);
  EXPECT_TRUE(bank.Listings("없는말").empty());
}

TEST(WordBank, AFolderThatCannotBeReadGivesAnEmptyBankAndANote) {
  WordBank bank = WordBank::Load("/nonexistent/words");
  EXPECT_TRUE(bank.Entries().empty());
  ASSERT_EQ(bank.Notes().size(), 1u);
  EXPECT_NE(bank.Notes()[0].find("cannot read the folder"), std::string::npos);
}

TEST(WordBank, TheShippedBankReadsWholeAndHoldsEnoughEntries) {
  WordBank bank = WordBank::Load(std::string(WB_SOURCE_DIR) + "/content/words");
  // Every line in the format, every answer once across the files.
  EXPECT_EQ(bank.Notes(), std::vector<std::string>{});
  EXPECT_GE(bank.Entries().size(), 1200u);
  EXPECT_GE(bank.Topics().size(), 4u);
  // An answer listed twice has two clues of its own, never the same one again.
  for (const auto& entry : bank.Entries())
    if (entry.listing > 0) {
      EXPECT_NE(bank.Find(entry.answer)->clue, entry.clue) << entry.source;
    }
}

}  // namespace
}  // namespace wb
