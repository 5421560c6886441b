#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/InputGroup.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

using InputTest = test::EngineTest;

class PointerLog : public Component,
                   public PressHandler,
                   public ReleaseHandler,
                   public ClickHandler,
                   public DragHandler {
 public:
  void OnPointerDown(const PointerEvent& e) override { events.push_back("down" + std::to_string(e.pointerId)); }
  void OnPointerUp(const PointerEvent& e) override {
    events.push_back((e.cancelled ? "cancel" : "up") + std::to_string(e.pointerId));
  }
  void OnPointerClick(const PointerEvent& e) override { events.push_back("click" + std::to_string(e.pointerId)); }
  void OnBeginDrag(const PointerEvent& e) override {
    events.push_back("begin" + std::to_string(e.pointerId));
    pressPosition = e.pressPosition;
  }
  void OnDrag(const PointerEvent& e) override { events.push_back("drag" + std::to_string(e.pointerId)); }
  void OnEndDrag(const PointerEvent& e) override { events.push_back("end" + std::to_string(e.pointerId)); }
  std::vector<std::string> events;
  Vec2 pressPosition;
};

SceneObject& Box(SceneObject& parent, const std::string& name, Vec2 lowerLeft, Vec2 size) {
  SceneObject& o = parent.AddChild(name);
  o.Rect().Place({0, 0}, lowerLeft, size, {0, 0});
  o.AddComponent<Image>();
  return o;
}

TEST_F(InputTest, ThePressGoesToTheTopmostAndKeepsItsDragsAndRelease) {
  SceneObject& below = Box(root(), "below", {0, 0}, {200, 200});
  SceneObject& above = Box(root(), "above", {100, 100}, {200, 200});
  auto& belowLog = below.AddComponent<PointerLog>();
  auto& aboveLog = above.AddComponent<PointerLog>();
  Input::PushPointerDown(0, {150, 150});
  Input::PushPointerMove(0, {152, 151});  // under the threshold: no drag yet
  Input::PushPointerMove(0, {20, 20});    // far away, over `below`: still the press's target
  Input::PushPointerUp(0, {20, 20});
  Frame();
  EXPECT_TRUE(belowLog.events.empty());
  EXPECT_EQ(aboveLog.events, (std::vector<std::string>{"down0", "begin0", "drag0", "up0", "end0"}));
  EXPECT_EQ(aboveLog.pressPosition, (Vec2{150, 150}));
}

TEST_F(InputTest, ClickNeedsReleaseOverThePressedObjectWithoutDrag) {
  SceneObject& o = Box(root(), "o", {0, 0}, {100, 100});
  auto& log = o.AddComponent<PointerLog>();
  struct Case {
    Vec2 release;
    bool clicked;
  } cases[] = {{{50, 50}, true}, {{55, 52}, true}, {{300, 300}, false}};
  for (auto& c : cases) {
    log.events.clear();
    Input::PushPointerDown(0, {50, 50});
    Input::PushPointerUp(0, c.release);
    Frame();
    bool clicked = std::find(log.events.begin(), log.events.end(), "click0") != log.events.end();
    EXPECT_EQ(clicked, c.clicked) << c.release.x;
  }
}

TEST_F(InputTest, ACancelledPressEndsWithoutAClick) {
  SceneObject& box = Box(root(), "box", {0, 0}, {200, 200});
  auto& log = box.AddComponent<PointerLog>();
  struct Case {
    const char* what;
    bool drag;
    std::vector<std::string> events;
  } cases[] = {
      {"a still press", false, {"down3", "cancel3"}},
      {"a drag", true, {"down3", "begin3", "drag3", "cancel3", "end3"}},
  };
  for (const Case& c : cases) {
    log.events.clear();
    Input::PushPointerDown(3, {50, 50});
    if (c.drag) Input::PushPointerMove(3, {120, 50});
    Input::PushPointerCancel(3);
    Frame();
    EXPECT_EQ(log.events, c.events) << c.what;
    EXPECT_EQ(Input::TouchCount(), 0) << c.what;
    Input::PushPointerUp(3, {50, 50});  // a late release of the same id reaches nobody
    Frame();
    EXPECT_EQ(log.events, c.events) << c.what;
  }
}

TEST_F(InputTest, PointersAreKeptApartByTheirIds) {
  SceneObject& left = Box(root(), "left", {0, 0}, {100, 100});
  SceneObject& right = Box(root(), "right", {200, 0}, {100, 100});
  auto& leftLog = left.AddComponent<PointerLog>();
  auto& rightLog = right.AddComponent<PointerLog>();
  Input::PushPointerDown(1, {50, 50});
  Input::PushPointerDown(2, {250, 50});
  Frame();
  EXPECT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::TouchPosition(0), (Vec2{50, 50}));
  EXPECT_EQ(Input::TouchPosition(1), (Vec2{250, 50}));
  EXPECT_EQ(Input::TouchPosition(2), (Vec2{0, 0}));
  Input::PushPointerUp(1, {50, 50});
  Frame();
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::TouchPosition(0), (Vec2{250, 50}));
  Input::PushPointerUp(2, {250, 50});
  Frame();
  EXPECT_EQ(leftLog.events, (std::vector<std::string>{"down1", "up1", "click1"}));
  EXPECT_EQ(rightLog.events, (std::vector<std::string>{"down2", "up2", "click2"}));
}

TEST_F(InputTest, GroupsClipsAndHitlessGraphicsLetPressesThrough) {
  SceneObject& back = Box(root(), "back", {0, 0}, {400, 400});
  auto& backLog = back.AddComponent<PointerLog>();
  SceneObject& group = root().AddChild("group");
  group.Rect().Stretch();
  auto& inputGroup = group.AddComponent<InputGroup>();
  SceneObject& front = Box(group, "front", {0, 0}, {400, 400});
  auto& frontLog = front.AddComponent<PointerLog>();

  inputGroup.SetInteractable(false);
  Input::PushPointerDown(0, {10, 10});
  Input::PushPointerUp(0, {10, 10});
  Frame();
  EXPECT_EQ(backLog.events.size(), 3u);
  EXPECT_TRUE(frontLog.events.empty());

  inputGroup.SetInteractable(true);
  front.GetComponent<Image>()->SetTakesHits(false);
  EXPECT_EQ(Input::HitTest(scene(), {10, 10}), &back);
  front.GetComponent<Image>()->SetTakesHits(true);
  EXPECT_EQ(Input::HitTest(scene(), {10, 10}), &front);

  group.AddComponent<ClipRect>();
  group.Rect().Place({0, 0}, {0, 0}, {5, 5}, {0, 0});  // the clip leaves (10, 10) outside
  EXPECT_EQ(Input::HitTest(scene(), {10, 10}), &back);
}

TEST_F(InputTest, ButtonsClickOnlyWhenUsable) {
  SceneObject& o = Box(root(), "button", {0, 0}, {100, 100});
  auto& button = o.AddComponent<Button>();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  for (bool usable : {true, false}) {
    button.SetInteractable(usable);
    Input::PushPointerDown(0, {50, 50});
    Input::PushPointerUp(0, {50, 50});
    Frame();
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, BackKeyIsSeenForOneFrame) {
  Input::PushKey(Key::Back);
  EXPECT_TRUE(Input::KeyDown(Key::Back));
  Frame();
  EXPECT_FALSE(Input::KeyDown(Key::Back));
}

}  // namespace
}  // namespace wb
