// The popup manager on a small scene of its own: the stack and the back key, a second show,
// the delayed closing with its result, a cancelled hide, an unknown id, a popup without a
// timeline, and a closing popup that takes no more presses.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "scene/GameScene.h"
#include "shell/PopupMgr.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

class TestPopup : public Popup {
 public:
  explicit TestPopup(PopupId id) : Popup(id) {}
  void OnShowing(const ObjectArray*) override { ++showings; }
  /// The back key closes with "close", like the stage start popup.
  void Close() override {
    ObjectArray out{std::string("close")};
    PopupMgr::Instance()->Hide(ID(), false, &out);
  }
  int showings = 0;
};

/// The clear popup's way with the back key: nothing.
class StubbornPopup : public Popup {
 public:
  StubbornPopup() : Popup(PopupId::Clear) {}
  void Close() override {}
};

struct Heard {
  bool cancelled = false;
  std::optional<std::string> command;
  bool result = false;  // a result array was passed
};

class PopupMgrTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene().Load([&](SceneObject& r) {
      SceneObject& layer = r.AddChild("Popups");
      mgr = &layer.AddComponent<PopupMgr>();
      stageSelect = &Make<TestPopup>(layer, "StageSelect", PopupId::StageSelect);
      dictionary = &Make<TestPopup>(layer, "Dictionary", PopupId::Dictionary);
      setting = &Make<TestPopup>(layer, "Setting", PopupId::Setting);
      clear = &Make<StubbornPopup>(layer, "Clear");
      // The pause popup has no frame: it never builds a timeline.
      playBack = &layer.AddChild("PlayBack").AddComponent<TestPopup>(PopupId::PlayBack);
      mgr->SetPopups({stageSelect, dictionary, setting, clear, playBack});
    });
    mgr->Initialize();
    Frame();
  }

  template <class P, class... Args>
  P& Make(SceneObject& layer, const std::string& name, Args... args) {
    SceneObject& root = layer.AddChild(name);
    P& popup = root.AddComponent<P>(args...);
    Image& backdrop = root.AddChild("Backdrop").AddComponent<Image>();
    backdrop.SetColor(Color(0, 0, 0, 1));
    SceneObject& panel = root.AddChild("Panel");
    Image& face = panel.AddComponent<Image>();
    (void)face;
    buttons.push_back(&panel.AddComponent<Button>());
    popup.SetFrame(&backdrop, &panel.Rect());
    return popup;
  }

  Popup::PopupClosed Listen(std::vector<Heard>& into) {
    return [&into](bool cancelled, const ObjectArray* out) {
      Heard h;
      h.cancelled = cancelled;
      h.result = out != nullptr;
      if (const std::string* c = Popup::Command(out)) h.command = *c;
      into.push_back(h);
    };
  }
  void PressBack() {
    Input::PushKey(Key::Back);
    Frame();
  }

  PopupMgr* mgr = nullptr;
  TestPopup* stageSelect = nullptr;
  TestPopup* dictionary = nullptr;
  TestPopup* setting = nullptr;
  StubbornPopup* clear = nullptr;
  TestPopup* playBack = nullptr;
  std::vector<Button*> buttons;
};

TEST_F(PopupMgrTest, ASecondShowChangesNothing) {
  mgr->Show(PopupId::Setting);
  mgr->Show(PopupId::Setting);
  EXPECT_EQ(mgr->GetOpenPopupCount(), 1);
  EXPECT_EQ(setting->showings, 1);
  // Nor while the popup is closing.
  mgr->Hide(PopupId::Setting, false, nullptr);
  mgr->Show(PopupId::Setting);
  EXPECT_EQ(mgr->GetOpenPopupCount(), 0);
  EXPECT_EQ(setting->showings, 1);
}

TEST_F(PopupMgrTest, TheBackKeyClosesTheTopOfTheStackFirst) {
  std::vector<Heard> heardStart, heardWords;
  mgr->Show(PopupId::StageSelect, nullptr, Listen(heardStart));
  mgr->Show(PopupId::Dictionary, nullptr, Listen(heardWords));
  ASSERT_EQ(mgr->GetOpenPopupCount(), 2);
  EXPECT_TRUE(mgr->CloseOpenedPopup());
  EXPECT_EQ(mgr->GetOpenPopupCount(), 1);
  Step(0.4f);
  EXPECT_EQ(heardWords.size(), 1u);
  EXPECT_TRUE(heardStart.empty());
  EXPECT_TRUE(mgr->IsShowing(PopupId::StageSelect));
  EXPECT_TRUE(mgr->CloseOpenedPopup());
  Step(0.4f);
  ASSERT_EQ(heardStart.size(), 1u);
  EXPECT_EQ(heardStart[0].command, "close");
  EXPECT_FALSE(mgr->CloseOpenedPopup());
}

TEST_F(PopupMgrTest, APopupThatIgnoresTheBackKeyStaysOpenAndOnTheStack) {
  mgr->Show(PopupId::Clear);
  EXPECT_TRUE(mgr->CloseOpenedPopup());
  Step(0.5f);
  EXPECT_TRUE(mgr->IsShowing(PopupId::Clear));
  EXPECT_EQ(mgr->GetOpenPopupCount(), 1);
}

TEST_F(PopupMgrTest, AClosingPopupLeavesTheStackAtOnceAndIsHeardWhenItsAnimationEnds) {
  struct Case {
    const char* what;
    bool cancelled;
    bool withResult;
    float heardAfter;  // seconds; 0: at once
  } cases[] = {
      {"closed with a result", false, true, 0.35f},
      {"closed plainly", false, false, 0.35f},
      {"cancelled", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Heard> heard;
    mgr->Show(PopupId::Setting, nullptr, Listen(heard));
    Step(0.4f);
    ObjectArray out{std::string("list")};
    mgr->Hide(PopupId::Setting, c.cancelled, c.withResult ? &out : nullptr);
    EXPECT_EQ(mgr->GetOpenPopupCount(), 0);
    if (c.heardAfter > 0) {
      EXPECT_TRUE(heard.empty());
      EXPECT_TRUE(setting->IsShowing());
      EXPECT_TRUE(setting->Object().ActiveSelf());
      Step(c.heardAfter - 0.05f);
      EXPECT_TRUE(heard.empty());
      Step(0.1f);
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].cancelled, c.cancelled);
    EXPECT_EQ(heard[0].result, c.withResult);
    if (c.withResult) {
      EXPECT_EQ(heard[0].command, "list");
    }
    EXPECT_FALSE(setting->IsShowing());
    EXPECT_FALSE(setting->Object().ActiveSelf());
  }
}

TEST_F(PopupMgrTest, APopupWithoutATimelineStillTellsOfItsClosing) {
  std::vector<Heard> heard;
  mgr->Show(PopupId::PlayBack, nullptr, Listen(heard));
  mgr->Hide(PopupId::PlayBack, false, nullptr);
  Step(0.3f);
  EXPECT_TRUE(heard.empty());
  Step(0.1f);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(PopupMgrTest, AClosingPopupTakesNoPressesAndAnswersOnce) {
  std::vector<Heard> heard;
  mgr->Show(PopupId::Setting, nullptr, Listen(heard));
  Step(0.4f);
  int clicks = 0;
  Button* button = buttons[2];
  button->AddListener([&] {
    ++clicks;
    ObjectArray out{std::string("next")};
    mgr->Hide(PopupId::Setting, false, &out);
  });
  RectF r = button->Rect().WorldRect();
  Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
  for (int tap = 0; tap < 3; ++tap) {
    Input::PushPointerDown(1, middle);
    Frame();
    Input::PushPointerUp(1, middle);
    Frame();
  }
  // A hide request straight to the manager during the closing does nothing either.
  ObjectArray again{std::string("list")};
  mgr->Hide(PopupId::Setting, false, &again);
  Step(0.5f);
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].command, "next");
  // Shown again, it takes presses as before.
  mgr->Show(PopupId::Setting, nullptr, Listen(heard));
  Step(0.4f);
  Input::PushPointerDown(1, middle);
  Frame();
  Input::PushPointerUp(1, middle);
  Frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(PopupMgrTest, AnUnknownIdIsLoggedAndChangesNothing) {
  struct Case {
    const char* what;
    PopupId id;
    const char* name;
  } cases[] = {{"Empty", PopupId::Empty, "Empty"}, {"one not in the scene", PopupId::Quit, "Quit"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::Clear();
    mgr->Show(c.id);
    EXPECT_EQ(mgr->GetOpenPopupCount(), 0);
    EXPECT_FALSE(mgr->IsShowing(c.id));
    mgr->Hide(c.id, false, nullptr);
    EXPECT_TRUE(Log::Contains(std::string("[PopupMgr] Popup with id ") + c.name + " does not exist"));
  }
}

TEST(PopupCommandTest, OnlyAStringInTheFirstPlaceIsACommand) {
  ObjectArray none;
  ObjectArray text{std::string("start")};
  ObjectArray number{3};
  ObjectArray later{3, std::string("start")};
  EXPECT_EQ(Popup::Command(nullptr), nullptr);
  EXPECT_EQ(Popup::Command(&none), nullptr);
  EXPECT_EQ(Popup::Command(&number), nullptr);
  EXPECT_EQ(Popup::Command(&later), nullptr);
  ASSERT_NE(Popup::Command(&text), nullptr);
  EXPECT_EQ(*Popup::Command(&text), "start");
}

}  // namespace
}  // namespace wb
