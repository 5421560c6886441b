#include <gtest/gtest.h>

#include "stagegen/Hangul.h"
#include "stagegen/WordBank.h"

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
      {"ㄱ나", std::nullopt},        // a lone jamo is not a syllable
      {"\xEA\xB0", std::nullopt},    // cut short
      {"\xC0\xAF", std::nullopt},    // overlong
      {"\xED\xA0\x80", std::nullopt},  // a surrogate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitHangulSyllables(c.text), c.expected);
  }
  EXPECT_EQ(CountCharacters("봄, spring!"), 10u);
  EXPECT_EQ(CountCharacters("\xFF"), std::nullopt);
}

TEST(WordBank, KeepsGoodEntriesAndNotesEveryOneLeftOut) {
  WordBank bank;
  bank.AddFile("a.tsv",
               "# 주제 제목\n"
               "\n"
               "사과\t가을에 빨갛게 익는 새콤달콤한 과일\n"
               "바닷가\t파도가 밀려드는 모래 언덕 근처\r\n"
               "나무 없는 줄\n"
               "하늘\t맑은 날 파란\t두 번째 칸\n"
               "가\t한 글자뿐인 답은 너무 짧다\n"
               "가나다라마바\t여섯 글자라서 너무 길어요\n"
               "TV\t영상을 보여 주는 상자 모양 기계\n"
               "구름\t하늘 위\n"
               "눈사람\t" + std::string(61, 'a') + "\n"
               "바다\t넓고 깊은 바다에 사는 물고기 떼\n");
  bank.AddFile("b.tsv", "사과\t다른 파일에 다시 나온 같은 답\n감자\t땅속에서 자라는 둥근 덩이줄기\n");

  std::vector<std::string> answers;
  for (const auto& e : bank.Entries()) answers.push_back(e.answer);
  EXPECT_EQ(answers, (std::vector<std::string>{"사과", "바닷가", "감자"}));
  EXPECT_EQ(bank.Entries()[1].clue, "파도가 밀려드는 모래 언덕 근처");
  EXPECT_EQ(bank.Entries()[1].syllables, (std::vector<std::string>{"바", "닷", "가"}));
  EXPECT_EQ(bank.Entries()[1].source, "a.tsv:4");
  EXPECT_EQ(bank.Entries()[2].topic, 1);

  const std::vector<std::string> expected = {
      "a.tsv:5: skipped: a line must hold exactly one tab: 나무 없는 줄",
      "a.tsv:6: skipped: a line must hold exactly one tab: 하늘\t맑은 날 파란\t두 번째 칸",
      "a.tsv:7: skipped: the answer must be 2 to 5 Hangul syllables: 가\t한 글자뿐인 답은 너무 짧다",
      "a.tsv:8: skipped: the answer must be 2 to 5 Hangul syllables: 가나다라마바\t여섯 글자라서 너무 길어요",
      "a.tsv:9: skipped: the answer must be 2 to 5 Hangul syllables: TV\t영상을 보여 주는 상자 모양 기계",
      "a.tsv:10: skipped: the clue has 4 characters, not 8 to 60: 구름\t하늘 위",
      "a.tsv:11: skipped: the clue has 61 characters, not 8 to 60: 눈사람\t" + std::string(61, 'a'),
      "a.tsv:12: skipped: the clue contains the answer: 바다\t넓고 깊은 바다에 사는 물고기 떼",
      "b.tsv:1: skipped: the answer is already at a.tsv:3: 사과\t다른 파일에 다시 나온 같은 답",
  };
  EXPECT_EQ(bank.Notes(), expected);
}

TEST(WordBank, AFolderThatCannotBeReadGivesAnEmptyBankAndANote) {
  WordBank bank = WordBank::Load("/nonexistent/words");
  EXPECT_TRUE(bank.Entries().empty());
  ASSERT_EQ(bank.Notes().size(), 1u);
  EXPECT_NE(bank.Notes()[0].find("cannot read the folder"), std::string::npos);
}

TEST(WordBank, TheShippedBankHoldsEnoughEntries) {
  WordBank bank = WordBank::Load(std::string(WB_SOURCE_DIR) + "/content/words");
  EXPECT_GE(bank.Entries().size(), 1200u);
  EXPECT_EQ(bank.Topics().size(), 4u);
}

}  // namespace
}  // namespace wb
