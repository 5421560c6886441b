#include <functional>

#include <gtest/gtest.h>

#include "StageFixture.h"
#include "TempFolder.h"
#include "content/MapDocumentReader.h"
#include "stagegen/CatalogueFolder.h"
#include "wordgen/StageDocuments.h"

namespace wb {
namespace {

using fixture::ReadFile;
using fixture::TempFolder;
using fixture::WriteFile;

TEST(StageDocuments, WritesWhatTheGameReadsBack) {
  Stage stage = fixture::SmallStage();
  stage.words[1].ask = "이른 봄 \"노란\" 꽃 <울타리> & 담장";
  std::string map = StageDocuments::WriteMap(stage);
  EXPECT_NE(map.find("&quot;노란&quot; 꽃 &lt;울타리&gt; &amp; 담장"), std::string::npos) << map;
  EXPECT_EQ(map.find("<!--"), std::string::npos);

  Stage back = StageDocuments::Read(map, "m", StageDocuments::WritePieces(stage), "p");
  ASSERT_EQ(back.words.size(), stage.words.size());
  for (std::size_t i = 0; i < stage.words.size(); ++i) {
    EXPECT_EQ(back.words[i].ask, stage.words[i].ask);
    EXPECT_EQ(back.words[i].answer, stage.words[i].answer);
    ASSERT_EQ(back.words[i].infos.size(), stage.words[i].infos.size());
    for (std::size_t k = 0; k < stage.words[i].infos.size(); ++k) {
      EXPECT_EQ(back.words[i].infos[k].xIndex, stage.words[i].infos[k].xIndex);
      EXPECT_EQ(back.words[i].infos[k].yIndex, stage.words[i].infos[k].yIndex);
      EXPECT_EQ(back.words[i].infos[k].letter, stage.words[i].infos[k].letter);
    }
  }
  ASSERT_EQ(back.blocks.size(), stage.blocks.size());
  for (std::size_t b = 0; b < stage.blocks.size(); ++b) {
    ASSERT_EQ(back.blocks[b].cellDatas.size(), stage.blocks[b].cellDatas.size());
    for (std::size_t k = 0; k < stage.blocks[b].cellDatas.size(); ++k) {
      EXPECT_EQ(back.blocks[b].cellDatas[k]->x, stage.blocks[b].cellDatas[k]->x);
      EXPECT_EQ(back.blocks[b].cellDatas[k]->y, stage.blocks[b].cellDatas[k]->y);
      EXPECT_EQ(back.blocks[b].cellDatas[k]->letter, stage.blocks[b].cellDatas[k]->letter);
    }
  }
  EXPECT_EQ(StageDocuments::WritePieces(Stage{}), "[]\n");
}

TEST(CatalogueFolder, WritesAndLoadsACatalogue) {
  TempFolder folder;
  WriteFile(folder.Path() / "stage_007.xml", "old");
  WriteFile(folder.Path() / "notes.txt", "kept");
  std::string error;
  ASSERT_TRUE(CatalogueFolder::Write(folder.Path(), {fixture::SmallStage(), fixture::SmallStage()}, error)) << error;
  EXPECT_EQ(ReadFile(folder.Path() / "catalogue.txt"), "stage_000\nstage_001\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "stage_007.xml")) << "a stage of an earlier run";
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "notes.txt"));

  LoadedCatalogue catalogue = CatalogueFolder::Load(folder.Path());
  EXPECT_TRUE(catalogue.problems.empty());
  EXPECT_EQ(catalogue.names, (std::vector<std::string>{"stage_000", "stage_001"}));
  ASSERT_TRUE(catalogue.stages[1]);
  EXPECT_EQ(catalogue.stages[1]->words.size(), 4u);
  EXPECT_EQ(catalogue.stages[1]->blocks.size(), 4u);
}

TEST(CatalogueFolder, TheContentFolderStandsForItsStageFolder) {
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(CatalogueFolder::Write(folder.Path() / "stages", {fixture::SmallStage()}, error)) << error;
  EXPECT_EQ(CatalogueFolder::Resolve(folder.Path()), folder.Path() / "stages");
  EXPECT_EQ(CatalogueFolder::Resolve(folder.Path() / "stages"), folder.Path() / "stages");
  EXPECT_EQ(CatalogueFolder::Resolve(folder.Path() / "none"), folder.Path() / "none");
}

TEST(CatalogueFolder, ReportsListsAndDocumentsThatCannotBeRead) {
  struct Case {
    const char* name;
    const char* list;
    std::function<void(const std::filesystem::path&)> damage;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"no list", nullptr, nullptr, {"catalogue: catalogue: cannot read"}},
      {"an empty list", "\n", nullptr, {"catalogue: catalogue: the list names no stage"}},
      {"a name listed twice", "stage_000\nstage_000\n", nullptr, {"stage 1: catalogue: \"stage_000\" is listed twice"}},
      {"a name leading out",
       "stage_000\n../secret\n",
       nullptr,
       {"stage 1: catalogue: \"../secret\" is not a plain stage name"}},
      {"a missing piece document",
       "stage_000\nstage_001\n",
       [](const std::filesystem::path& p) { std::filesystem::remove(p / "stage_001.json"); },
       {"stage 1: catalogue: cannot read stage_001.json"}},
      {"a broken map document",
       "stage_000\nstage_001\n",
       [](const std::filesystem::path& p) { WriteFile(p / "stage_001.xml", "<map><word>"); },
       {"stage 1: map document: stage_001.xml: malformed XML"}},
      {"a piece document with a missing member",
       "stage_000\nstage_001\n",
       [](const std::filesystem::path& p) { WriteFile(p / "stage_000.json", "[{\"cellDatas\":[{\"x\":1,\"y\":1}]}]"); },
       {"stage 0: piece document: stage_000.json: block 0, cell 0: the member \"letter\" is missing"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(CatalogueFolder::Write(folder.Path(), {fixture::SmallStage(), fixture::SmallStage()}, error));
    if (c.list) WriteFile(folder.Path() / "catalogue.txt", c.list);
    else std::filesystem::remove(folder.Path() / "catalogue.txt");
    if (c.damage) c.damage(folder.Path());
    LoadedCatalogue catalogue = CatalogueFolder::Load(folder.Path());
    ASSERT_EQ(catalogue.problems.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(Describe(catalogue.problems[i]).rfind(c.expected[i], 0), 0u) << Describe(catalogue.problems[i]);
  }
}

}  // namespace
}  // namespace wb
