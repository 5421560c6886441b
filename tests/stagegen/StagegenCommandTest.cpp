#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "StageFixture.h"
#include "TempFolder.h"
#include "stagegen/CatalogueFolder.h"
#include "stagegen/StagegenCommand.h"
#include "wordgen/ContentTargets.h"

namespace wb {
namespace {

using fixture::ReadFile;
using fixture::TempFolder;

struct Result {
  int code;
  std::string out, err;
};

Result RunStagegen(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = StagegenCommand::Run(args, out, err);
  return {code, out.str(), err.str()};
}

const std::string WORDS = std::string(WB_SOURCE_DIR) + "/content/words";

TEST(StagegenCommand, WrongArgumentsAreBadUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"make"},
      {"validate"},
      {"validate", "a", "b"},
      {"validate", "a", "--stages"},
      {"validate", "a", "--stages", "-1"},
      {"validate", "a", "--strict", "1"},
      {"validate", "a", "--figures", "maybe"},
      {"stats", "--words"},
      {"generate", "extra"},
      {"generate", "--count", "0"},
      {"generate", "--count", "1001"},
      {"generate", "--count", "ten"},
      {"generate", "--seed", "-3"},
      {"generate", "--broken", "maybe"},
      {"preview"},
      {"preview", "first"},
      {"stats", "a", "b"},
  };
  for (const auto& args : cases) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    SCOPED_TRACE(line);
    Result result = RunStagegen(args);
    EXPECT_EQ(result.code, StagegenCommand::BAD_USAGE);
    EXPECT_NE(result.err.find("usage: stagegen"), std::string::npos) << result.err;
  }
}

TEST(StagegenCommand, GeneratesAStageFolderThatValidates) {
  TempFolder folder;
  auto out = (folder.Path() / "stages").string();
  Result generated = RunStagegen({"generate", "--words", WORDS, "--out", out, "--count", "4", "--seed", "5"});
  ASSERT_EQ(generated.code, StagegenCommand::OK) << generated.out << generated.err;
  EXPECT_NE(generated.out.find("wrote 4 stages to " + out), std::string::npos) << generated.out;
  EXPECT_EQ(ReadFile(folder.Path() / "stages" / "catalogue.txt"), "stage_000\nstage_001\nstage_002\nstage_003\n");

  // The content folder may be named for its stage folder.
  Result validated =
      RunStagegen({"validate", folder.Path().string(), "--stages", "4", "--min-answers", "0", "--figures", "off"});
  EXPECT_EQ(validated.code, StagegenCommand::OK) << validated.out;
  EXPECT_EQ(validated.out, "4 stages in " + out + ", no violations\n");

  // Held to the full catalogue's targets, four stages are too few.
  Result strict = RunStagegen({"validate", out});
  EXPECT_EQ(strict.code, StagegenCommand::FAILED);
  EXPECT_NE(strict.out.find("catalogue: stage count: 4 stages, the catalogue holds " +
                            std::to_string(ContentTargets::STAGE_COUNT) + "\n"),
            std::string::npos);

  std::string first = ReadFile(folder.Path() / "stages" / "stage_003.xml");
  ASSERT_EQ(RunStagegen({"generate", "--words", WORDS, "--out", out, "--count", "4", "--seed", "5"}).code,
            StagegenCommand::OK);
  EXPECT_EQ(ReadFile(folder.Path() / "stages" / "stage_003.xml"), first) << "the same seed makes the same stage";

  Result preview = RunStagegen({"preview", "2", "--dir", out});
  EXPECT_EQ(preview.code, StagegenCommand::OK);
  EXPECT_EQ(preview.out.rfind("stage 2: ", 0), 0u) << preview.out;
  EXPECT_NE(preview.out.find("가로 (across)"), std::string::npos);
  EXPECT_NE(preview.out.find("blocks in tray order"), std::string::npos);
  EXPECT_EQ(RunStagegen({"preview", "4", "--dir", out}).code, StagegenCommand::FAILED);

  Result stats = RunStagegen({"stats", out, "--words", WORDS});
  EXPECT_EQ(stats.code, StagegenCommand::OK) << stats.err;
  for (const char* figure : {"stage 0: ", "stage 3: ", "catalogue: 4 stages", "cells holding letters",
                             "loops:", "inside both words", "two words starting in one cell", "not plain definitions",
                             "uncrossed letters in a row", "clues asked again: 0 (target 0)",
                             "stages breaking a stage rule", "double meanings and sayings", "mean tier per page of 16"})
    EXPECT_NE(stats.out.find(figure), std::string::npos) << figure << "\n" << stats.out;
}

TEST(StagegenCommand, ValidateNamesTheStageAndTheRuleOfEachViolation) {
  TempFolder folder;
  // The same answers again, with clues of their own, one stage later and two.
  Stage broken = fixture::AskedAnew("다시 묻는");
  broken.blocks = {broken.blocks[0],
                   broken.blocks[1],
                   fixture::Block(broken.words, {{3, 1}}),
                   fixture::Block(broken.words, {{4, 1}, {4, 2}}),
                   fixture::Block(broken.words, {{5, 3}}),
                   fixture::Block(broken.words, {{6, 3}})};
  Stage other = fixture::AskedAnew("세 번째로 묻는");
  other.words[0].ask = "사과나무";
  std::string error;
  ASSERT_TRUE(CatalogueFolder::Write(folder.Path(), {fixture::SmallStage(), broken, other}, error));
  Result result =
      RunStagegen({"validate", folder.Path().string(), "--stages", "3", "--min-answers", "0", "--figures", "off"});
  EXPECT_EQ(result.code, StagegenCommand::FAILED);
  EXPECT_EQ(result.out,
            "stage 1: twin blocks: blocks 2 and 4 have the same shape and letters \"나\"\n"
            "stage 1: answer reuse: \"개나리\" is already in stage 0, 1 stages before; an answer comes back 100 stages "
            "later at the earliest\n"
            "stage 1: answer reuse: \"과일\" is already in stage 0, 1 stages before; an answer comes back 100 stages "
            "later at the earliest\n"
            "stage 1: answer reuse: \"무지개\" is already in stage 0, 1 stages before; an answer comes back 100 stages "
            "later at the earliest\n"
            "stage 1: answer reuse: \"사과나무\" is already in stage 0, 1 stages before; an answer comes back 100 "
            "stages later at the earliest\n"
            "stage 2: clue: word 0 \"사과나무\": the clue has 4 characters, not 8 to 60\n"
            "stage 2: answer reuse: \"개나리\" is already in stages 0 and 1; an answer may be in 2 stages at most\n"
            "stage 2: answer reuse: \"과일\" is already in stages 0 and 1; an answer may be in 2 stages at most\n"
            "stage 2: answer reuse: \"무지개\" is already in stages 0 and 1; an answer may be in 2 stages at most\n"
            "stage 2: answer reuse: \"사과나무\" is already in stages 0 and 1; an answer may be in 2 stages at most\n");
  EXPECT_NE(result.err.find("10 violations"), std::string::npos) << result.err;

  EXPECT_EQ(RunStagegen({"validate", (folder.Path() / "missing").string()}).code, StagegenCommand::FAILED);
}

}  // namespace
}  // namespace wb
