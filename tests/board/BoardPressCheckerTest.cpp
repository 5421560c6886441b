#include <gtest/gtest.h>

#include "support/PlayFixture.h"

namespace wb {
namespace {

class BoardPressTest : public test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Launch({test::SmallStage(), test::SmallStage()});
    StartStage(1, GameMode::Check);
    RectF r = pressChecker->Rect().WorldRect();
    left = r.x;
    bottom = r.y;
    right = r.x + r.w;
    top = r.y + r.h;
  }
  /// Records what the press checker hands on, instead of the tray controller.
  void Listen() {
    pressChecker->OnPointerDownAction = [this](const PointerEvent&, LetterBoard* cell) { downs.push_back(cell); };
    pressChecker->OnPointerUpAction = [this](const PointerEvent&) { ++ups; };
    pressChecker->OnPointerDragAction = [this](const PointerEvent&) { ++drags; };
  }
  static PointerEvent At(Vec2 p) {
    PointerEvent e;
    e.pointerId = 3;
    e.position = e.pressPosition = p;
    return e;
  }

  float left = 0, bottom = 0, right = 0, top = 0;
  std::vector<LetterBoard*> downs;
  int ups = 0;
  int drags = 0;
};

TEST_F(BoardPressTest, TheGridCoversTheBoardAtTheReferenceLayout) {
  EXPECT_FLOAT_EQ(board->CellSize(), 68.f);
  EXPECT_FLOAT_EQ(board->ScaledCellSize(), 68.f);
  EXPECT_FLOAT_EQ(right - left, 10 * 68.f);
  EXPECT_FLOAT_EQ(top - bottom, 9 * 68.f);
}

TEST_F(BoardPressTest, ScreenPointsMapToColumnsAndRowsFromTheTop) {
  struct Case {
    const char* what;
    Vec2 offset;  // from the grid's lower left corner
    bool inside;
    int x, y;
  } cases[] = {
      {"lower left corner", {0, 0}, true, 0, 8},
      {"upper right corner", {680, 612}, true, 9, 0},
      {"middle of cell (3,2)", {3 * 68 + 34, 612 - 2 * 68 - 34}, true, 3, 2},
      {"just right of a cell edge", {68.5f, 611}, true, 1, 0},
      {"just below the grid", {10, -0.5f}, false, 0, 0},
      {"just left of the grid", {-0.5f, 10}, false, 0, 0},
      {"just above the grid", {10, 612.5f}, false, 0, 0},
      {"just right of the grid", {680.5f, 10}, false, 0, 0},
  };
  for (const Case& c : cases) {
    int x = -7, y = -7;
    bool inside = pressChecker->ScreenPositionToGridIndex({left + c.offset.x, bottom + c.offset.y}, x, y);
    EXPECT_EQ(inside, c.inside) << c.what;
    EXPECT_EQ(x, c.x) << c.what;
    EXPECT_EQ(y, c.y) << c.what;
  }
}

TEST_F(BoardPressTest, OnlyPressesThatBeganInsideHaveTheirReleasePassedOn) {
  Listen();
  Vec2 outside{left - 1, bottom + 10};
  pressChecker->OnPointerDown(At(outside));
  pressChecker->OnPointerUp(At(outside));
  EXPECT_TRUE(downs.empty());
  EXPECT_EQ(ups, 0);

  // A drag is passed on wherever its press began.
  pressChecker->OnPointerDown(At(outside));
  pressChecker->OnDrag(At({left + 5, bottom + 5}));
  EXPECT_EQ(drags, 1);

  Vec2 inside = CellCentre(4, 5);
  pressChecker->OnPointerDown(At(inside));
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], Cell(4, 5));
  EXPECT_TRUE(pressChecker->IsTouching());
  pressChecker->OnPointerUp(At(inside));
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(pressChecker->IsTouching());
  pressChecker->OnPointerUp(At(inside));  // no second release without a press
  EXPECT_EQ(ups, 1);
}

TEST_F(BoardPressTest, ARealPressOnTheBoardReachesTheCheckerWithItsCell) {
  Listen();
  Press(CellCentre(7, 5));
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], Cell(7, 5));
  Slide(CellCentre(7, 2), 3);
  EXPECT_GE(drags, 1);
  Release();
  EXPECT_EQ(ups, 1);
}

TEST_F(BoardPressTest, OneFingersReleaseStillReachesTheTrayWhenAnotherTouchedTheGrid) {
  // Two presses inside the grid at once: each release is passed on, so the controller sees
  // the release of the press it follows whichever finger lifts first.
  Listen();
  pressChecker->OnPointerDown(At(CellCentre(1, 1)));
  PointerEvent second = At(CellCentre(5, 5));
  second.pointerId = 4;
  pressChecker->OnPointerDown(second);
  pressChecker->OnPointerUp(second);
  EXPECT_TRUE(pressChecker->IsTouching());
  pressChecker->OnPointerUp(At(CellCentre(1, 1)));
  EXPECT_EQ(ups, 2);
  EXPECT_FALSE(pressChecker->IsTouching());
}

TEST_F(BoardPressTest, OutlineFramesARectangleOfCells) {
  auto* outline = scene().FindAnyComponent<LetterBoardOutline>();
  ASSERT_NE(outline, nullptr);
  const float s = board->CellSize();
  struct Case {
    IndexRect rect;
    Vec2 position, size;
  } cases[] = {
      {IndexRect(2, 5, 0, 3), {2 * s, 0}, {4 * s, 4 * s}},
      {IndexRect(7, 7, 7, 7), {7 * s, -7 * s}, {s, s}},
      {IndexRect(0, 9, 0, 8), {0, 0}, {10 * s, 9 * s}},
  };
  for (const Case& c : cases) {
    outline->SetRect(c.rect);
    EXPECT_EQ(outline->Rect().anchoredPosition, c.position);
    EXPECT_EQ(outline->Rect().Size(), c.size);
  }
  // Anchored at the grid's top left corner: the frame lies exactly over the cells.
  outline->SetRect(IndexRect(7, 7, 7, 7));
  RectF frame = outline->Rect().WorldRect();
  RectF cell = Cell(7, 7)->Rect().WorldRect();
  EXPECT_FLOAT_EQ(frame.x, cell.x);
  EXPECT_FLOAT_EQ(frame.y, cell.y);
  outline->Show();
  EXPECT_TRUE(outline->Object().ActiveSelf());
  outline->Hide();
  EXPECT_FALSE(outline->Object().ActiveSelf());
}

}  // namespace
}  // namespace wb
