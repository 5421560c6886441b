#include <gtest/gtest.h>

#include "content/PieceDocumentReader.h"
#include "content/StageDocumentError.h"

namespace wb {
namespace {

TEST(PieceDocumentReader, ReadsTheTwoBlockExample) {
  auto blocks = PieceDocumentReader::Read(
      R"([{"cellDatas":[{"x":3,"y":0,"letter":"가"},{"x":4,"y":0,"letter":"나"}]},{"cellDatas":[{"x":4,"y":1,"letter":"다"}]}])",
      "t");
  ASSERT_EQ(blocks.size(), 2u);
  ASSERT_EQ(blocks[0].cellDatas.size(), 2u);
  EXPECT_EQ(blocks[0].cellDatas[0]->x, 3);
  EXPECT_EQ(blocks[0].cellDatas[0]->y, 0);
  EXPECT_EQ(blocks[0].cellDatas[0]->letter, "가");
  EXPECT_EQ(blocks[0].cellDatas[1]->x, 4);
  EXPECT_EQ(blocks[0].cellDatas[1]->letter, "나");
  ASSERT_EQ(blocks[1].cellDatas.size(), 1u);
  EXPECT_EQ(blocks[1].cellDatas[0]->x, 4);
  EXPECT_EQ(blocks[1].cellDatas[0]->y, 1);
  EXPECT_EQ(blocks[1].cellDatas[0]->letter, "다");
}

TEST(PieceDocumentReader, MatchesMembersByNameAndIgnoresOthers) {
  auto blocks = PieceDocumentReader::Read(
      "[\n {\"note\": 1, \"cellDatas\": [{\"letter\": \"가\", \"shade\": \"red\", \"y\": 5, \"x\": 2}]}\n]", "t");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].cellDatas[0]->x, 2);
  EXPECT_EQ(blocks[0].cellDatas[0]->y, 5);
  EXPECT_EQ(blocks[0].cellDatas[0]->letter, "가");
  EXPECT_TRUE(PieceDocumentReader::Read("[]", "t").empty());
}

TEST(PieceDocumentReader, BrokenDocumentsNameTheStageAndTheProblem) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"not JSON", "[{\"cellDatas\":[", "malformed JSON"},
      {"empty text", "", "malformed JSON"},
      {"an object", "{\"cellDatas\":[]}", "must be an array of blocks"},
      {"block not an object", "[[]]", "block 0: a block must be an object"},
      {"no cellDatas", "[{\"cells\":[]}]", "block 0: the member \"cellDatas\" is missing"},
      {"cellDatas not an array", "[{\"cellDatas\":{}}]", "block 0: the member \"cellDatas\" is not an array"},
      {"no cells", "[{\"cellDatas\":[]}]", "block 0: the block has no cells"},
      {"cell not an object", "[{\"cellDatas\":[3]}]", "block 0, cell 0: a cell must be an object"},
      {"no x", "[{\"cellDatas\":[{\"x\":1,\"y\":1,\"letter\":\"가\"}]},{\"cellDatas\":[{\"y\":1,\"letter\":\"가\"}]}]",
       "block 1, cell 0: the member \"x\" is missing"},
      {"no letter", "[{\"cellDatas\":[{\"x\":1,\"y\":1}]}]", "the member \"letter\" is missing"},
      {"x a fraction", "[{\"cellDatas\":[{\"x\":1.5,\"y\":1,\"letter\":\"가\"}]}]",
       "the member \"x\" is 1.5, not an integer"},
      {"y a string", "[{\"cellDatas\":[{\"x\":1,\"y\":\"1\",\"letter\":\"가\"}]}]", "the member \"y\" is \"1\""},
      {"x too large", "[{\"cellDatas\":[{\"x\":4294967296,\"y\":1,\"letter\":\"가\"}]}]", "not an integer"},
      {"a number beyond any float", "[{\"cellDatas\":[{\"x\":1e400,\"y\":1,\"letter\":\"가\"}]}]", "malformed JSON"},
      {"letter a number", "[{\"cellDatas\":[{\"x\":1,\"y\":1,\"letter\":7}]}]", "\"letter\" is not a string"},
      {"outside the grid",
       "[{\"cellDatas\":[{\"x\":0,\"y\":0,\"letter\":\"가\"},{\"x\":0,\"y\":9,\"letter\":\"나\"}]}]",
       "block 0, cell 1: (0, 9) lies outside the 10 x 9 grid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      PieceDocumentReader::Read(c.text, "stages/stage_002.json");
      ADD_FAILURE() << "no error";
    } catch (const StageDocumentError& error) {
      EXPECT_EQ(error.Stage(), "stages/stage_002.json");
      EXPECT_NE(error.Problem().find(c.expected), std::string::npos) << error.Problem();
    }
  }
}

}  // namespace
}  // namespace wb
