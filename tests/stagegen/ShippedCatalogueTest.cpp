#include <sstream>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/Resources.h"
#include "stagegen/CatalogueFolder.h"
#include "stagegen/StagegenCommand.h"
#include "wordgen/ContentTargets.h"
#include "wordgen/StageDocuments.h"
#include "wordgen/StageGenerator.h"
#include "wordgen/StageValidator.h"
#include "wordgen/WordGrid.h"

namespace wb {
namespace {

const std::filesystem::path STAGES = std::filesystem::path(WB_SOURCE_DIR) / "content" / "stages";

const LoadedCatalogue& Shipped() {
  static const LoadedCatalogue catalogue = CatalogueFolder::Load(STAGES);
  return catalogue;
}

struct Shape {
  int words, blocks, wordCells, given;
};

Shape ShapeOf(const Stage& stage) {
  Shape shape{static_cast<int>(stage.words.size()), static_cast<int>(stage.blocks.size()),
              WordGrid(stage.words).WordCellCount(), 0};
  int covered = 0;
  for (const auto& block : stage.blocks) covered += static_cast<int>(block.cellDatas.size());
  shape.given = shape.wordCells - covered;
  return shape;
}

TEST(ShippedCatalogue, ValidatesWithoutViolations) {
  std::ostringstream out, err;
  int code = StagegenCommand::Run({"validate", (std::filesystem::path(WB_SOURCE_DIR) / "content").string()}, out, err);
  EXPECT_EQ(code, StagegenCommand::OK) << out.str() << err.str();
  EXPECT_EQ(static_cast<int>(Shipped().names.size()), ContentTargets::STAGE_COUNT);
}

TEST(ShippedCatalogue, RisesFromTheTutorialToTheHardestStages) {
  const auto& stages = Shipped().stages;
  const int count = ContentTargets::STAGE_COUNT;
  ASSERT_EQ(static_cast<int>(stages.size()), count);
  for (const auto& stage : stages) ASSERT_TRUE(stage);

  Shape tutorial = ShapeOf(*stages[0]);
  EXPECT_LE(tutorial.words, 4);
  EXPECT_LE(tutorial.blocks, 3);
  EXPECT_GE(tutorial.given * 10, tutorial.wordCells * 4) << "many letters given";

  // Page by page (16 stages a page) the stages grow and give fewer letters; from the dense
  // stages on (page 7) the grid keeps its size and the words grow harder instead.
  double lastWords = 0, lastBlocks = 0, lastGivenShare = 1;
  for (int page = 0; page < count / 16; ++page) {
    double words = 0, blocks = 0, given = 0, cells = 0;
    for (int i = page * 16; i < page * 16 + 16; ++i) {
      Shape shape = ShapeOf(*stages[i]);
      words += shape.words, blocks += shape.blocks, given += shape.given, cells += shape.wordCells;
    }
    SCOPED_TRACE("page " + std::to_string(page));
    EXPECT_GE(words, page < 7 ? lastWords : 0.9 * lastWords);
    EXPECT_GE(blocks, lastBlocks);
    EXPECT_LE(given / cells, lastGivenShare + 0.02);
    lastWords = words, lastBlocks = blocks, lastGivenShare = given / cells;
  }
  for (int i = count - 16; i < count; ++i) {
    SCOPED_TRACE("stage " + std::to_string(i));
    Shape shape = ShapeOf(*stages[i]);
    EXPECT_GE(shape.words, 12);
    EXPECT_GE(shape.blocks, 12);
    EXPECT_LE(shape.given * 100, shape.wordCells * 15) << "few letters given";
  }
}

TEST(ShippedCatalogue, IsBuiltIntoTheGameAsItStandsOnDisk) {
  auto list = Resources::Text("stages/catalogue.txt");
  ASSERT_TRUE(list);
  EXPECT_EQ(std::string(list->text), fixture::ReadFile(STAGES / "catalogue.txt"));
  for (const auto& name : Shipped().names)
    for (const char* kind : {".xml", ".json"}) {
      auto resource = Resources::Text("stages/" + name + kind);
      ASSERT_TRUE(resource) << name << kind;
      EXPECT_EQ(std::string(resource->text), fixture::ReadFile(STAGES / (name + kind))) << name << kind;
    }
}

TEST(ShippedCatalogue, IsWhatTheGeneratorMakesFromTheShippedWordBank) {
  WordBank bank = WordBank::Load(std::filesystem::path(WB_SOURCE_DIR) / "content" / "words");
  StageGenerator generator(bank, StageGenerator::DEFAULT_SEED);
  std::string error;
  auto stages = generator.GenerateCatalogue(StageGenerator::DEFAULT_COUNT, error);
  ASSERT_TRUE(stages) << error;
  ASSERT_EQ(stages->size(), Shipped().names.size());
  for (int i = 0; i < static_cast<int>(stages->size()); ++i) {
    std::string name = CatalogueFolder::NameOf(i);
    ASSERT_EQ(StageDocuments::WriteMap((*stages)[i]), fixture::ReadFile(STAGES / (name + ".xml")))
        << name << ": the word bank or the generator changed; run `stagegen generate` and commit content/stages";
    ASSERT_EQ(StageDocuments::WritePieces((*stages)[i]), fixture::ReadFile(STAGES / (name + ".json"))) << name;
  }
}

}  // namespace
}  // namespace wb
