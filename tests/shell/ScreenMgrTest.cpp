// The screen manager on a small scene of its own: switching at once and through the fade,
// the midpoint and the end of a fade, dropped requests, restarting the active screen, the
// unknown id, rewinding in hierarchy order, and the width-or-height rule.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/UiScaler.h"
#include "scene/GameScene.h"
#include "shell/ScreenMgr.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

std::vector<std::string>* journal = nullptr;

class JournalScreen : public GameScreen {
 public:
  explicit JournalScreen(ScreenId id) : GameScreen(id) {}
  void OnRewind(const ObjectArray*) override { journal->push_back(std::string("rewind ") + ScreenIdName(ID())); }
  void OnEnable() override { journal->push_back(std::string("show ") + ScreenIdName(ID())); }
  void OnDisable() override { journal->push_back(std::string("hide ") + ScreenIdName(ID())); }
};

class JournalPart : public Component, public IRewindable {
 public:
  explicit JournalPart(std::string name) : name_(std::move(name)) {}
  void Rewind() override { journal->push_back("rewind " + name_); }

 private:
  std::string name_;
};

class ScreenMgrTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal = &events;
    scene().Load([&](SceneObject& r) {
      SceneObject& canvas = r.AddChild("Canvas");
      scaler = &canvas.AddComponent<UiScaler>();
      mgr = &canvas.AddComponent<ScreenMgr>();
      for (ScreenId id : {ScreenId::Main, ScreenId::List, ScreenId::Play}) {
        SceneObject& o = canvas.AddChild(ScreenIdName(id));
        screens.push_back(&o.AddComponent<JournalScreen>(id));
      }
      // Parts of the play screen, one beneath an inactive child.
      SceneObject& play = screens[2]->Object();
      play.AddChild("Board").AddComponent<JournalPart>("board");
      SceneObject& hidden = play.AddChild("Hidden");
      hidden.AddChild("Hints").AddComponent<JournalPart>("hints");
      hidden.SetActive(false);
      play.AddChild("Tray").AddComponent<JournalPart>("tray");
      SceneObject& faderObject = canvas.AddChild("Fader");
      fader = &faderObject.AddComponent<Image>();
      fader->SetColor(Color(0.1f, 0.2f, 0.3f, 1));
      faderObject.SetActive(false);
      mgr->SetScreens({screens[0], screens[1], screens[2]});
      mgr->SetFader(fader);
    });
    mgr->OnScreenChanged().Add([this](ScreenId id) { told.push_back(id); });
    mgr->Initialize();
    mgr->ShowScreenById(ScreenId::Main, true, nullptr, false, 0);
    Frame();
    events.clear();
    told.clear();
  }
  void TearDown() override {
    EngineTest::TearDown();
    journal = nullptr;
  }
  bool Shown(int i) const { return screens[i]->Object().ActiveSelf(); }

  UiScaler* scaler = nullptr;
  ScreenMgr* mgr = nullptr;
  Image* fader = nullptr;
  std::vector<JournalScreen*> screens;
  std::vector<std::string> events;
  std::vector<ScreenId> told;
};

TEST_F(ScreenMgrTest, AFadedSwitchHappensWhenTheCoverIsOpaqueAndEndsWithTheCoverGone) {
  EXPECT_TRUE(mgr->ShowScreenById(ScreenId::List, true, nullptr, true, 0.25f));
  struct Moment {
    float at;  // seconds since the request
    bool fading, coverShown, mainShown, listShown;
    std::vector<ScreenId> told;
  } moments[] = {
      {0.1f, true, true, true, false, {}},
      {0.2f, true, true, true, false, {}},
      {0.3f, true, true, false, true, {ScreenId::List}},  // the midpoint has passed
      {0.6f, false, false, false, true, {ScreenId::List}},
  };
  float now = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(testing::Message() << m.at << " s");
    Step(m.at - now);
    now = m.at;
    EXPECT_EQ(mgr->IsFading(), m.fading);
    EXPECT_EQ(fader->Object().ActiveSelf(), m.coverShown);
    EXPECT_EQ(Shown(0), m.mainShown);
    EXPECT_EQ(Shown(1), m.listShown);
    EXPECT_EQ(told, m.told);
  }
  EXPECT_EQ(mgr->ActiveScreen(), screens[1]);
  EXPECT_EQ(events, (std::vector<std::string>{"hide Main", "show List", "rewind List"}));
  // Only the cover's alpha moves: its colour stays as it was set up.
  EXPECT_FLOAT_EQ(fader->GetColor().r, 0.1f);
  EXPECT_FLOAT_EQ(fader->GetColor().b, 0.3f);
  EXPECT_NEAR(fader->GetColor().a, 0.f, 1e-3f);
}

TEST_F(ScreenMgrTest, RequestsThatChangeNothing) {
  struct Case {
    const char* what;
    ScreenId id;
    bool useFade;
    bool result;
    const char* logged;  // an error, or nothing
  } cases[] = {
      {"the active screen, with a fade", ScreenId::Main, true, false, nullptr},
      {"the active screen, at once", ScreenId::Main, false, false, nullptr},
      {"an id no screen carries", ScreenId::Clear, true, true, "[ScreenMgr] No Screen exists with the id Clear"},
      {"an id without a name", static_cast<ScreenId>(42), false, true, "[ScreenMgr] No Screen exists with the id 42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log::Clear();
    EXPECT_EQ(mgr->ShowScreenById(c.id, true, nullptr, c.useFade, 0.25f), c.result);
    Step(0.6f);
    EXPECT_EQ(mgr->ActiveScreen(), screens[0]);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(fader->Object().ActiveSelf());
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(events.empty());
    if (c.logged) {
      EXPECT_TRUE(Log::Contains(c.logged));
    }
  }
}

TEST_F(ScreenMgrTest, ASecondFadeWhileOneRunsIsDroppedButASwitchAtOnceIsNot) {
  mgr->ShowScreenById(ScreenId::List, true, nullptr, true, 0.25f);
  Step(0.1f);
  mgr->ShowScreenById(ScreenId::Play, true, nullptr, true, 0.25f);
  Step(0.6f);
  EXPECT_EQ(mgr->ActiveScreen(), screens[1]);
  EXPECT_EQ(told, std::vector<ScreenId>{ScreenId::List});
  EXPECT_FALSE(mgr->IsFading());

  // A request without a fade goes through even during a fade.
  told.clear();
  mgr->ShowScreenById(ScreenId::Main, true, nullptr, true, 0.25f);
  Step(0.1f);
  mgr->ShowScreenById(ScreenId::Play, true, nullptr, false, 0);
  EXPECT_EQ(mgr->ActiveScreen(), screens[2]);
  Step(0.6f);
  EXPECT_EQ(told, (std::vector<ScreenId>{ScreenId::Play, ScreenId::Main}));  // the fade's midpoint still switches
}

TEST_F(ScreenMgrTest, RestartShowsTheActiveScreenAgainAndRewindsItsPartsInHierarchyOrder) {
  mgr->ShowScreenById(ScreenId::Play, true, nullptr, false, 0);
  events.clear();
  told.clear();
  mgr->RestartScreen(true, nullptr, true, 0.25f);
  Step(0.2f);
  EXPECT_TRUE(events.empty());
  Step(0.4f);
  EXPECT_EQ(told, std::vector<ScreenId>{ScreenId::Play});
  // Hidden and shown again in the same frame; the part under the inactive child is rewound too.
  EXPECT_EQ(events, (std::vector<std::string>{"hide Play", "show Play", "rewind Play", "rewind board", "rewind hints",
                                              "rewind tray"}));
  EXPECT_EQ(mgr->ActiveScreen(), screens[2]);
}

TEST(ScreenMgrAloneTest, RestartWithNoActiveScreenDoesNothing) {
  ScreenMgr mgr;
  mgr.RestartScreen(true, nullptr, true, 0.25f);
  EXPECT_EQ(mgr.ActiveScreen(), nullptr);
  EXPECT_FALSE(mgr.IsFading());
}

TEST(ScreenMatchTest, WiderThanNineBySixteenFollowsTheHeight) {
  struct Case {
    int width, height;
    float match;
  } cases[] = {{1080, 1920, 0}, {1440, 1920, 1}, {540, 960, 0}, {390, 844, 0}, {1081, 1920, 1}, {1920, 1080, 1}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(ScreenMgr::MatchFor(c.width, c.height), c.match) << c.width << " x " << c.height;
}

}  // namespace
}  // namespace wb
