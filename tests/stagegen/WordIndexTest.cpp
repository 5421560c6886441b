#include <vector>

#include <gtest/gtest.h>

#include "wordgen/WordIndex.h"

namespace wb {
namespace {

WordIndex::Code CodeOf(char32_t syllable) { return static_cast<WordIndex::Code>(syllable - U'가'); }

std::vector<WordIndex::Code> Codes(std::pair<const WordIndex::Code*, const WordIndex::Code*> range) {
  return {range.first, range.second};
}

// The squares that close loops look their far and closing sides up by pairs of letters a
// given number of syllables apart, in either order.
TEST(WordIndex, PairsLettersByTheirDistanceInEitherOrder) {
  WordBank bank;
  bank.AddFile("a.tsv",
               "가나다라\t첫째 낱말을 풀어 쓴 글\t1\t뜻\n"
               "가마다\t둘째 낱말을 풀어 쓴 글\t1\t뜻\n"
               "바나가\t셋째 낱말을 풀어 쓴 글\t1\t뜻\n");
  ASSERT_EQ(bank.Notes(), std::vector<std::string>{});
  WordIndex index(bank);
  struct Case {
    char32_t letter;
    int gap;
    std::vector<WordIndex::Code> followers, leaders;
  };
  const std::vector<Case> cases = {
      {U'가', 2, {CodeOf(U'다')}, {CodeOf(U'바')}},  // 가나다라 and 가마다 give 다 once
      {U'나', 2, {CodeOf(U'라')}, {}},
      {U'가', 3, {CodeOf(U'라')}, {}},
      {U'라', 3, {}, {CodeOf(U'가')}},
      {U'다', 2, {}, {CodeOf(U'가')}},
      {U'하', 2, {}, {}},  // a letter no answer holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.letter));
    SCOPED_TRACE(c.gap);
    EXPECT_EQ(Codes(index.Followers(CodeOf(c.letter), c.gap)), c.followers);
    EXPECT_EQ(Codes(index.Leaders(CodeOf(c.letter), c.gap)), c.leaders);
  }
}

}  // namespace
}  // namespace wb
