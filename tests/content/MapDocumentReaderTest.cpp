#include <gtest/gtest.h>

#include "content/MapDocumentReader.h"
#include "content/StageDocumentError.h"

namespace wb {
namespace {

const char* ONE_WORD =
    R"(<map><word><body><ask>clue text</ask><answer>가나</answer><cells><cell x="3" y="0">가</cell><cell x="4" y="0">나</cell></cells></body></word></map>)";

void ExpectOneWord(const std::vector<MapData>& words) {
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].ask, "clue text");
  EXPECT_EQ(words[0].answer, "가나");
  ASSERT_EQ(words[0].infos.size(), 2u);
  EXPECT_EQ(words[0].infos[0].xIndex, 3);
  EXPECT_EQ(words[0].infos[0].yIndex, 0);
  EXPECT_EQ(words[0].infos[0].letter, "가");
  EXPECT_EQ(words[0].infos[1].xIndex, 4);
  EXPECT_EQ(words[0].infos[1].yIndex, 0);
  EXPECT_EQ(words[0].infos[1].letter, "나");
}

TEST(MapDocumentReader, ReadsTheOneLineExample) { ExpectOneWord(MapDocumentReader::Read(ONE_WORD, "t")); }

TEST(MapDocumentReader, LayoutNamesAndDeclarationDoNotMatter) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"indented",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map>\n  <word>\n    <body>\n"
       "      <ask>clue text</ask>\n      <answer>가나</answer>\n      <cells>\n"
       "        <cell x=\"3\" y=\"0\">가</cell>\n        <cell x=\"4\" y=\"0\">나</cell>\n"
       "      </cells>\n    </body>\n  </word>\n</map>\n"},
      {"renamed",
       "<a:q xmlns:a=\"urn:x\"><w><b><c>clue text</c><d>가나</d><e><f p=\"3\" q=\"0\">가</f>"
       "<f r=\"4\" s=\"0\">나</f></e></b></w></a:q>"},
      {"comment before the root",
       "<!-- stage --><map><word><body><ask>clue text</ask><answer>가나</answer>"
       "<cells><cell x=\"3\" y=\"0\">가</cell><cell x=\"4\" y=\"0\">나</cell>"
       "</cells></body></word></map>"},
      {"fourth child ignored",
       "<map><word><body><ask>clue text</ask><answer>가나</answer><cells>"
       "<cell x=\"3\" y=\"0\">가</cell><cell x=\"4\" y=\"0\">나</cell></cells>"
       "<extra>anything</extra></body><second/></word></map>"},
      {"third attribute ignored",
       "<map><word><body><ask>clue text</ask><answer>가나</answer><cells>"
       "<cell x=\" 3 \" y=\"+0\" z=\"q\">가</cell><cell x=\"4\" y=\"0\">나</cell>"
       "</cells></body></word></map>"},
      {"text split over elements",
       "<map><word><body><ask>clue <i>te</i><![CDATA[xt]]></ask><answer>가<b>나</b>"
       "</answer><cells><cell x=\"3\" y=\"0\">가</cell><cell x=\"4\" y=\"0\">나"
       "</cell></cells></body></word></map>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectOneWord(MapDocumentReader::Read(c.text, "t"));
  }
}

TEST(MapDocumentReader, AttributeOrderNotNameGivesColumnAndRow) {
  auto words = MapDocumentReader::Read(
      "<map><word><body><ask>a</ask><answer>가나</answer><cells><cell y=\"1\" x=\"7\">가</cell>"
      "<cell y=\"2\" x=\"7\">나</cell></cells></body></word></map>",
      "t");
  ASSERT_EQ(words[0].infos.size(), 2u);
  EXPECT_EQ(words[0].infos[0].xIndex, 1);
  EXPECT_EQ(words[0].infos[0].yIndex, 7);
  EXPECT_EQ(words[0].infos[1].xIndex, 2);
}

TEST(MapDocumentReader, KeepsWordOrderEntitiesAndInnerSpaces) {
  auto words = MapDocumentReader::Read(
      "<m>\n <w><b><a> 눈 &amp; 비 &lt;겨울&gt; &#xAC00; </a><n>하늘</n><c><x a=\"0\" b=\"0\">하</x>"
      "<x a=\"0\" b=\"1\">늘</x></c></b></w>\n <w><b><a>두번째</a><n>늘보</n><c><x a=\"0\" b=\"1\">늘</x>"
      "<x a=\"1\" b=\"1\">보</x></c></b></w>\n</m>",
      "t");
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].ask, " 눈 & 비 <겨울> 가 ");
  EXPECT_EQ(words[1].answer, "늘보");
  EXPECT_EQ(words[1].infos[1].xIndex, 1);
}

TEST(MapDocumentReader, AnEmptyRootHasNoWords) { EXPECT_TRUE(MapDocumentReader::Read("<map>\n</map>", "t").empty()); }

TEST(MapDocumentReader, BrokenDocumentsNameTheStageAndTheProblem) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"not closed", "<map><word><body><ask>a</ask>", "malformed XML"},
      {"crossed tags", "<map><word><body></word></body></map>", "malformed XML"},
      {"empty text", "", "malformed XML"},
      {"text only", "hello", "malformed XML"},
      {"two roots", "<map/><map/>", "more than one document element"},
      {"no root", "<!-- nothing -->", "no document element"},
      {"NUL inside", "<map>\0</map>", "NUL"},
      {"word without body", "<map><word/></map>", "word 0: the word node has no body"},
      {"body with two children", "<map><word><body><a>q</a><n>가나</n></body></word></map>",
       "word 0: the word body has 2 children, fewer than three"},
      {"comment counts as a word", "<map><!-- note --></map>", "word 0: the word node has no body"},
      {"cell with one attribute",
       "<map><word><body><a>q</a><n>가나</n><c><x a=\"3\">가</x><x a=\"4\" b=\"0\">나</x></c></body></word></map>",
       "word 0, cell 0: the cell node has fewer than two attributes"},
      {"column not an integer",
       "<map><word><body><a>q</a><n>가나</n><c><x a=\"3.5\" b=\"0\">가</x><x a=\"4\" b=\"0\">나</x></c></body>"
       "</word></map>",
       "word 0, cell 0: the column \"3.5\" (attribute \"a\") is not an integer"},
      {"row not a number",
       "<map><word><body><a>q</a><n>가나</n><c><x a=\"3\" b=\"0\">가</x><x a=\"4\" b=\"one\">나</x></c></body>"
       "</word></map>",
       "word 0, cell 1: the row \"one\" (attribute \"b\") is not an integer"},
      {"row too large for an integer",
       "<map><word><body><a>q</a><n>가나</n><c><x a=\"3\" b=\"99999999999\">가</x><x a=\"4\" b=\"0\">나</x>"
       "</c></body></word></map>",
       "is not an integer"},
      {"one cell", "<map><word><body><a>q</a><n>가</n><c><x a=\"3\" b=\"0\">가</x></c></body></word></map>",
       "word 0 (\"가\"): 1 cells, a word needs at least two"},
      {"column outside",
       "<map><word><body><a>q</a><n>가나</n><c><x a=\"9\" b=\"0\">가</x><x a=\"10\" b=\"0\">나</x></c></body>"
       "</word></map>",
       "word 0, cell 1: (10, 0) lies outside the 10 x 9 grid"},
      {"row outside",
       "<map><word><body><a>q</a><n>가나</n><c><x a=\"0\" b=\"8\">가</x><x a=\"0\" b=\"9\">나</x></c></body>"
       "</word></map>",
       "(0, 9) lies outside"},
      {"negative column",
       "<map><word><body><a>q</a><n>가나</n><c><x a=\"-1\" b=\"0\">가</x><x a=\"0\" b=\"0\">나</x></c></body>"
       "</word></map>",
       "(-1, 0) lies outside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.name == std::string("NUL inside") ? std::string("<map>\0</map>", 12) : c.text;
    try {
      MapDocumentReader::Read(text, "stages/stage_007.xml");
      ADD_FAILURE() << "no error";
    } catch (const StageDocumentError& error) {
      EXPECT_EQ(error.Stage(), "stages/stage_007.xml");
      EXPECT_NE(error.Problem().find(c.expected), std::string::npos) << error.Problem();
      EXPECT_EQ(std::string(error.what()).rfind("stages/stage_007.xml: ", 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace wb
