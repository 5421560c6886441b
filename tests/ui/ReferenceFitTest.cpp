// The room above the banner, on canvases of several shapes.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "ui/ReferenceFit.h"

namespace wb {
namespace {

class ReferenceFitTest : public test::EngineTest {};

TEST_F(ReferenceFitTest, TheSubtreeKeepsTheReferenceSizeAndShrinksWholeWhereTheRoomIsShort) {
  struct Case {
    const char* what;
    Vec2 canvas;
    float room;
    float scale;  // of the subtree
    Vec2 layout;  // its size in its own units
  } cases[] = {
      {"tall phone: room to spare", {720, 1558}, 100, 1, {720, 1458}},
      {"9:16 without a banner", {720, 1280}, 0, 1, {720, 1280}},
      {"9:16 with the banner: shrinks", {720, 1280}, 100, 1180.f / 1280, {720 * 1280.f / 1180, 1280}},
      {"narrow: the width decides", {600, 1600}, 100, 600.f / 720, {720, 1500 * 720.f / 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReferenceFit* fit = nullptr;
    SceneObject* parent = nullptr;
    scene().Load([&](SceneObject& root) {
      parent = &root.AddChild("Canvas");
      parent->Rect().Place({0, 0}, {0, 0}, c.canvas, {0, 0});
      fit = &parent->AddChild("Screens").AddComponent<ReferenceFit>();
      fit->SetBottomRoom(c.room);
    });
    fit->Apply();
    const UiRect& rect = fit->Rect();
    EXPECT_FLOAT_EQ(rect.localScale.x, c.scale);
    EXPECT_NEAR(rect.Size().x, c.layout.x, 0.01f);
    EXPECT_NEAR(rect.Size().y, c.layout.y, 0.01f);
    RectF world = rect.WorldRect();  // placed on the room, centred, just above the banner
    EXPECT_FLOAT_EQ(world.y, c.room);
    EXPECT_NEAR(world.h, std::min(c.canvas.y - c.room, c.layout.y * c.scale), 0.01f);
    EXPECT_NEAR(world.x + world.w / 2, c.canvas.x / 2, 0.01f);
    parent->Destroy();
    Frame();
  }
}

}  // namespace
}  // namespace wb
