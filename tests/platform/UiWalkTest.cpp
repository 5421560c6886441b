// The description of the interface that the browser mirrors for screen readers: only what a
// player can see and use is in it, buttons carry their words, texts lose their colour tags.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/InputGroup.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiWalk.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

class UiWalkTest : public test::EngineTest {
 public:
  SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 at = {100, 100}) {
    SceneObject& o = parent.AddChild(name);
    o.Rect().Place({0, 0}, at, {200, 80}, {0, 0});
    return o;
  }
  Text& Label(SceneObject& parent, const std::string& name, const std::string& words) {
    Text& text = Node(parent, name).AddComponent<Text>();
    text.SetText(words);
    return text;
  }
  // The walk as "button:name:words" and "text:name:words" lines.
  std::vector<std::string> Walked(const std::vector<const SceneObject*>& skip = {}) {
    std::vector<std::string> out;
    for (const UiItem& item : WalkUi(root(), {720, 1280}, skip))
      out.push_back(std::string(item.kind == UiItem::Kind::Button ? "button:" : "text:") + item.name + ":" + item.text +
                    (item.enabled ? "" : ":off"));
    return out;
  }
};

TEST_F(UiWalkTest, ListsWhatAPlayerCanSeeAndUseAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void(UiWalkTest&, SceneObject&)> build;
    std::vector<std::string> walked;
  };
  const std::vector<Case> cases = {
      {"a button says the words inside it, in order",
       [](UiWalkTest& t, SceneObject& s) {
         SceneObject& b = t.Node(s, "Start");
         b.AddComponent<Button>();
         t.Label(b, "Price", "20");
         t.Label(t.Node(b, "Inner"), "Label", "뜻 보기");
       },
       {"button:Start:20 뜻 보기"}},
      {"colour tags are not words",
       [](UiWalkTest& t, SceneObject& s) { t.Label(s, "Title", "<color=#FF0000>2</color> 단계"); },
       {"text:Title:2 단계"}},
      {"switched off, faded out or transparent: not there",
       [](UiWalkTest& t, SceneObject& s) {
         t.Label(s, "Hidden", "a").Object().SetActive(false);
         SceneObject& faded = t.Node(s, "Faded");
         faded.AddComponent<InputGroup>().SetAlpha(0);
         t.Label(faded, "Inside", "b");
         t.Label(s, "Clear", "c").SetColor(Color(0, 0, 0, 0));
         t.Label(s, "Shown", "d");
       },
       {"text:Shown:d"}},
      {"off the screen: not there",
       [](UiWalkTest& t, SceneObject& s) {
         Text& far = t.Label(s, "Far", "e");
         far.Object().Rect().Place({0, 0}, {2000, 100}, {200, 80}, {0, 0});
       },
       {}},
      {"outside the clip of a paged view: not there, though on the screen; partly inside: there",
       [](UiWalkTest& t, SceneObject& s) {
         SceneObject& view = t.Node(s, "Pages");
         view.AddComponent<ClipRect>();
         t.Label(view, "ThisPage", "f").Object().Rect().Place({0, 0}, {0, 0}, {200, 80}, {0, 0});
         t.Label(view, "Edge", "g").Object().Rect().Place({0, 0}, {150, 0}, {200, 80}, {0, 0});
         t.Label(view, "NextPage", "h").Object().Rect().Place({0, 0}, {220, 0}, {200, 80}, {0, 0});
         t.Label(s, "Beside", "i").Object().Rect().Place({0, 0}, {320, 100}, {200, 80}, {0, 0});
       },
       {"text:ThisPage:f", "text:Edge:g", "text:Beside:i"}},
      {"a button shut to input is listed as off",
       [](UiWalkTest& t, SceneObject& s) {
         t.Node(s, "Locked").AddComponent<Button>().SetInteractable(false);
         SceneObject& group = t.Node(s, "Group");
         group.AddComponent<InputGroup>().SetInteractable(false);
         group.AddComponent<Button>();
       },
       {"button:Locked::off", "button:Group::off"}},
      {"an empty text says nothing", [](UiWalkTest& t, SceneObject& s) { t.Label(s, "Empty", ""); }, {}},
  };
  for (const Case& c : cases) {
    SceneObject& screen = Node(root(), "Screen");
    screen.Rect().Place({0, 0}, {0, 0}, {720, 1280}, {0, 0});
    c.build(*this, screen);
    EXPECT_EQ(Walked(), c.walked) << c.what;
    screen.SetActive(false);
  }
}

TEST_F(UiWalkTest, PassesOverTheSubtreesItIsAskedTo) {
  SceneObject& board = Node(root(), "Board");
  Label(board, "Letter", "가");
  Label(root(), "Clue", "뜻");
  EXPECT_EQ(Walked({&board}), std::vector<std::string>{"text:Clue:뜻"});
  EXPECT_EQ(Walked(), (std::vector<std::string>{"text:Letter:가", "text:Clue:뜻"}));
}

}  // namespace
}  // namespace wb
