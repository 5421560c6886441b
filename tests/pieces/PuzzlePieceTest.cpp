#include <memory>

#include <gtest/gtest.h>

#include "model/StageRules.h"
#include "pieces/PuzzlePiece.h"
#include "platform/SceneObject.h"
#include "scene/PlayScene.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

class PuzzlePieceTest : public test::EngineTest {
 protected:
  /// A block made from the play screen's template, with its cells at `cells`.
  PuzzlePiece& MakeBlock(const std::vector<Index>& cells) {
    SceneObject& made =
        scene().Instantiate([](SceneObject& parent) -> SceneObject& { return BuildBlock(parent); }, root());
    PuzzlePiece* block = made.GetComponent<PuzzlePiece>();
    std::vector<std::shared_ptr<CellData>> data;
    const char* letters[] = {"가", "나", "다", "라"};
    for (size_t k = 0; k < cells.size(); ++k)
      data.push_back(std::make_shared<CellData>(cells[k].x, cells[k].y, letters[k]));
    // A stage of this one block, whose placement record the tests change directly.
    stages.push_back(std::make_unique<model::Stage>(model::MakeStage({}, {PuzzlePieceData(data)}, GameMode::NonCheck)));
    block->SetUp(PuzzlePieceData(data), stages.back().get(), 0);
    return *block;
  }
  static std::vector<Vec2> CellPositions(const PuzzlePiece& block) {
    std::vector<Vec2> at;
    for (LetterBoard* cell : block.GetLetterBoards()) at.push_back(cell->Rect().anchoredPosition);
    return at;
  }

  PuzzleFitData& Record() { return stages.back()->blocks[0].fit; }

  std::vector<std::unique_ptr<model::Stage>> stages;
};

TEST_F(PuzzlePieceTest, CellViewsFollowTheDocumentOrder) {
  PuzzlePiece& block = MakeBlock({{5, 3}, {4, 2}, {5, 2}});
  ASSERT_EQ(block.GetLetterBoards().size(), 3u);
  EXPECT_EQ(block.GetLetterBoards()[0]->Letter(), "가");
  EXPECT_EQ(block.GetLetterBoards()[1]->Cell->x, 4);
  EXPECT_EQ(block.GetIndexRect(), IndexRect(4, 5, 2, 3));
  EXPECT_EQ(block.GetBasicWidth(), 80.f);
}

TEST_F(PuzzlePieceTest, SizeLaysCellsOutRightwardsAndDownwards) {
  struct Case {
    const char* what;
    std::vector<Index> cells;
    float cell, grid;
    std::vector<Vec2> positions;
    Vec2 size;
  } cases[] = {
      {"across at tray size", {{4, 2}, {5, 2}, {6, 2}}, 40, 40, {{0, 0}, {40, 0}, {80, 0}}, {120, 40}},
      {"down at tray size", {{5, 2}, {5, 3}, {5, 4}}, 40, 40, {{0, 0}, {0, -40}, {0, -80}}, {40, 120}},
      {"bent at board size", {{5, 3}, {4, 2}, {5, 2}}, 68, 68, {{68, -68}, {0, 0}, {68, 0}}, {136, 136}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PuzzlePiece& block = MakeBlock(c.cells);
    bool called = false;
    block.SetSize(c.cell, c.grid, false, [&] { called = true; });
    EXPECT_EQ(CellPositions(block), c.positions);
    EXPECT_EQ(block.Rect().Size(), c.size);
    EXPECT_EQ(block.GetWidth(), c.size.x);
    EXPECT_EQ(block.GetHeight(), c.size.y);
    for (LetterBoard* cell : block.GetLetterBoards()) EXPECT_EQ(cell->Rect().Size(), (Vec2{c.cell, c.cell}));
    Step(1);
    EXPECT_FALSE(called);  // no animation, no callback
  }
}

TEST_F(PuzzlePieceTest, AnimatedResizeTakesTheWidthChangeOverTheSpeed) {
  PuzzlePiece& block = MakeBlock({{4, 2}, {5, 2}, {6, 2}});
  block.SetSize(40, 40, false, nullptr);
  int ended = 0;
  block.SetSize(60, 60, true, [&] { ++ended; });  // |120 - 180| / 200 = 0.3 s
  EXPECT_EQ(block.GetWidth(), 180.f);             // the target is known at once
  Step(0.25f, 0.05f);
  EXPECT_EQ(ended, 0);
  EXPECT_LT(block.Rect().Width(), 180.f);
  Step(0.1f, 0.05f);
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(block.Rect().Width(), 180.f);
  EXPECT_EQ(CellPositions(block), (std::vector<Vec2>{{0, 0}, {60, 0}, {120, 0}}));
}

TEST_F(PuzzlePieceTest, ASecondResizeCancelsTheFirstOnesCallback) {
  PuzzlePiece& block = MakeBlock({{4, 2}, {5, 2}, {6, 2}});
  block.SetSize(40, 40, false, nullptr);
  int first = 0, second = 0;
  block.SetSize(68, 68, true, [&] { ++first; });
  Step(0.1f, 0.05f);
  block.SetSize(40, 40, true, [&] { ++second; });
  Step(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(block.Rect().Width(), 120.f);
  // An immediate resize also silences a running one.
  block.SetSize(68, 68, true, [&] { ++first; });
  block.SetSize(40, 40, false, nullptr);
  Step(1);
  EXPECT_EQ(first, 0);
  EXPECT_FLOAT_EQ(block.Rect().Width(), 120.f);
}

TEST_F(PuzzlePieceTest, RightFitMeansEveryCellOnItsOwnAnswerCell) {
  PuzzlePiece& block = MakeBlock({{4, 2}, {5, 2}, {6, 2}});
  struct Case {
    std::vector<Index> at;
    bool right;
  } cases[] = {
      {{{4, 2}, {5, 2}, {6, 2}}, true},
      {{{4, 3}, {5, 3}, {6, 3}}, false},
      {{{5, 2}, {4, 2}, {6, 2}}, false},  // the right cells in the wrong order
      {{{-1, -1}, {-1, -1}, {-1, -1}}, false},
  };
  for (const Case& c : cases) {
    Record().boardIndices = c.at;
    EXPECT_EQ(block.IsRightFit(), c.right);
  }
}

TEST_F(PuzzlePieceTest, HitTestsFindTheBlockAndTheCellUnderAPoint) {
  PuzzlePiece& block = MakeBlock({{4, 2}, {5, 2}, {5, 3}});
  block.SetSize(40, 40, false, nullptr);
  block.Rect().SetWorldPosition({100, 500});  // the middle of the block's left edge
  int index = 7;
  EXPECT_TRUE(block.ContainsLetterBoard({150, 510}, index));  // second cell, top row
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(block.ContainsLetterBoard({150, 470}, index));  // third cell, under the second
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(block.ContainsLetterBoard({110, 470}, index));  // the empty corner
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(block.ContainsLetterBoard({400, 400}, index));
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(block.Contains({110, 470}));  // the block's rectangle has no holes
  EXPECT_FALSE(block.Contains({99, 500}));
}

TEST_F(PuzzlePieceTest, AlphaReachesEveryCellsPictureAndLetter) {
  PuzzlePiece& block = MakeBlock({{4, 2}, {5, 2}});
  block.SetAlpha(0.2f);
  for (LetterBoard* cell : block.GetLetterBoards()) {
    EXPECT_FLOAT_EQ(cell->BackgroundImage()->GetColor().a, 0.2f);
    EXPECT_FLOAT_EQ(cell->LetterText()->GetColor().a, 0.2f);
  }
}

TEST_F(PuzzlePieceTest, HintMarksOfTheRecordShowOnTheCells) {
  PuzzlePiece& block = MakeBlock({{4, 2}, {5, 2}});
  Record().boardStates = {LetterBoardCS::None, LetterBoardCS::Hint};
  block.SetUpPuzzleState();
  EXPECT_EQ(block.GetLetterBoards()[0]->ChangedState, LetterBoardCS::None);
  EXPECT_EQ(block.GetLetterBoards()[1]->ChangedState, LetterBoardCS::Hint);
  EXPECT_EQ(block.GetLetterBoards()[1]->Sprite(), "Board/cell_hint");
}

TEST_F(PuzzlePieceTest, MoveGlidesAlongTheTrayAndCanBeStopped) {
  PuzzlePiece& block = MakeBlock({{4, 2}});
  block.SetAnchoredPosition(40);
  block.Move(140);
  Step(0.15f, 0.05f);
  float halfway = block.Rect().anchoredPosition.x;
  EXPECT_GT(halfway, 40.f);
  EXPECT_LT(halfway, 140.f);
  block.StopMoveTween();
  Step(0.3f);
  EXPECT_EQ(block.Rect().anchoredPosition.x, halfway);
  block.Move(240);
  Step(PuzzlePiece::MOVE_DURATION + 0.05f);
  EXPECT_FLOAT_EQ(block.Rect().anchoredPosition.x, 240.f);
  block.Move(0);
  block.SetAnchoredPosition(500);  // placing at once ends a running move
  Step(0.5f);
  EXPECT_FLOAT_EQ(block.Rect().anchoredPosition.x, 500.f);
}

}  // namespace
}  // namespace wb
