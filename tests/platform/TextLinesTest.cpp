// The splitting the game's text tables are read with: it must take them exactly as the
// stream reading it replaced did (line endings, blank fields, signs, trailing garbage).
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TextLines.h"

namespace wb {
namespace {

std::vector<std::string> Strings(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

TEST(TextLines, LinesLoseTheirEndingsAndKeepALastLineWithoutOne) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"", {}},     {"a", {"a"}},         {"a\n", {"a"}}, {"a\r\nb\r\n", {"a", "b"}}, {"a\n\nb", {"a", "", "b"}},
      {"\n", {""}}, {"a\rb\n", {"a\rb"}},  // a lone carriage return is part of the line
  };
  for (const Case& c : cases) EXPECT_EQ(Strings(SplitLines(c.text)), c.lines) << '"' << c.text << '"';
}

TEST(TextLines, FieldsAreSeparatedByAnyRunOfWhiteSpace) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"   ", {}},
      {"3 0123456789abcdef", {"3", "0123456789abcdef"}},
      {"\t 3\t\tx  ", {"3", "x"}},
      {"one", {"one"}},
      {"a b c", {"a", "b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Strings(SplitFields(c.line)), c.fields) << '"' << c.line << '"';
}

TEST(TextLines, AWholeNumberIsDigitsWithAnOptionalSignAndNothingElse) {
  struct Case {
    std::string field;
    std::optional<long> value;
  };
  const std::vector<Case> cases = {
      {"0", 0},
      {"42", 42},
      {"+7", 7},
      {"-3", -3},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"12abc", std::nullopt},
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},
      {"99999999999999999999999", std::nullopt},  // out of range
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWholeNumber(c.field), c.value) << '"' << c.field << '"';
}

}  // namespace
}  // namespace wb
