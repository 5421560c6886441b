#include <gtest/gtest.h>

#include "platform/SceneObject.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

using test::EngineTest;
using RectTest = EngineTest;

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(RectTest, AnchoredPositionIsMeasuredFromTheAnchorInTheParent) {
  SceneObject& parent = root().AddChild("parent");
  parent.Rect().Place({0, 0}, {100, 200}, {400, 300}, {0, 0});  // lower-left at (100, 200)
  struct Case {
    Vec2 anchor, pivot, position;
    Vec2 world;
  } cases[] = {
      {{0, 0}, {0, 0}, {0, 0}, {100, 200}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 350}},
      {{1, 1}, {1, 1}, {-10, -20}, {490, 480}},
      {{0, 1}, {0, 1}, {5, 0}, {105, 500}},
  };
  for (auto& c : cases) {
    SceneObject& child = parent.AddChild("child");
    child.Rect().Place(c.anchor, c.position, {50, 40}, c.pivot);
    ExpectNear(child.Rect().WorldPosition(), c.world);
  }
}

TEST_F(RectTest, StretchedRectFollowsItsParentsSize) {
  SceneObject& parent = root().AddChild("parent");
  parent.Rect().Place({0, 0}, {0, 0}, {400, 300}, {0, 0});
  SceneObject& child = parent.AddChild("child");
  child.Rect().Stretch(10, 20, 30, 40);
  ExpectNear(child.Rect().Size(), {360, 240});
  RectF r = child.Rect().WorldRect();
  EXPECT_FLOAT_EQ(r.x, 10);
  EXPECT_FLOAT_EQ(r.y, 20);
  parent.Rect().SetSize({500, 300});
  ExpectNear(child.Rect().Size(), {460, 240});
  child.Rect().SetSize({100, 100});
  ExpectNear(child.Rect().Size(), {100, 100});
}

TEST_F(RectTest, ScaleCarriesDownToWorldPositionAndSize) {
  SceneObject& canvas = root().AddChild("canvas");
  canvas.Rect().Place({0, 0}, {0, 0}, {720, 1280}, {0, 0});
  canvas.Rect().localScale = {0.5f, 0.5f};
  SceneObject& child = canvas.AddChild("child");
  child.Rect().Place({0, 0}, {100, 100}, {80, 60}, {0.5f, 0.5f});
  ExpectNear(child.Rect().WorldPosition(), {50, 50});
  ExpectNear(child.Rect().WorldSize(), {40, 30});
  child.Rect().SetWorldPosition({200, 300});
  ExpectNear(child.Rect().anchoredPosition, {400, 600});
}

TEST_F(RectTest, ReparentingKeepsTheWorldPositionAndScale) {
  SceneObject& a = root().AddChild("a");
  a.Rect().Place({0, 0}, {100, 100}, {200, 200}, {0, 0});
  SceneObject& b = root().AddChild("b");
  b.Rect().Place({0, 0}, {400, 50}, {200, 200}, {0.5f, 0.5f});
  b.Rect().localScale = {2, 2};
  SceneObject& child = a.AddChild("child");
  child.Rect().Place({0.5f, 0.5f}, {10, 20}, {30, 30}, {0.5f, 0.5f});
  Vec2 before = child.Rect().WorldPosition();
  Vec2 scaleBefore = child.Rect().WorldScale();
  child.SetParent(b, true);
  EXPECT_EQ(child.Parent(), &b);
  ExpectNear(child.Rect().WorldPosition(), before);
  ExpectNear(child.Rect().WorldScale(), scaleBefore);
  EXPECT_EQ(b.Child(0).Name(), "child");
  EXPECT_EQ(a.ChildCount(), 0);
}

TEST_F(RectTest, ScreenToLocalIsTheInverseOfWorldPosition) {
  SceneObject& o = root().AddChild("o");
  o.Rect().Place({0, 0}, {300, 400}, {100, 100}, {0.5f, 0.5f});
  o.Rect().localScale = {2, 4};
  Vec2 local;
  ASSERT_TRUE(o.Rect().ScreenToLocal({320, 480}, local));
  ExpectNear(local, {10, 20});
  o.Rect().localScale = {0, 1};
  EXPECT_FALSE(o.Rect().ScreenToLocal({320, 480}, local));
}

}  // namespace
}  // namespace wb
