#include <gtest/gtest.h>

#include "platform/DataFolder.h"
#include "platform/FrameClock.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Tween.h"
#include "scene/GameScene.h"
#include "shell/GameMgr.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

class CountingScreen : public GameScreen {
 public:
  explicit CountingScreen(ScreenId id) : GameScreen(id) {}
  void Escape() override { ++escapes; }
  int escapes = 0;
};

class CountingPopup : public Popup {
 public:
  CountingPopup() : Popup(PopupId::Setting) {}
  void Close() override {
    ++closes;
    Popup::Close();
  }
  int closes = 0;
};

class GameMgrTest : public test::EngineTest {
 protected:
  void SetUp() override { EngineTest::SetUp(); }
  // A root with one title screen (or none) and one popup, woken and started.
  void Build(bool withScreen) {
    scene().Load([&](SceneObject& r) {
      SceneObject& screens = r.AddChild("Screens");
      screenMgr = &screens.AddComponent<ScreenMgr>();
      if (withScreen) {
        title = &screens.AddChild("Title").AddComponent<CountingScreen>(ScreenId::Title);
        screenMgr->SetScreens({title});
      }
      SceneObject& popups = r.AddChild("Popups");
      popupMgr = &popups.AddComponent<PopupMgr>();
      popup = &popups.AddChild("Setting").AddComponent<CountingPopup>();
      popupMgr->SetPopups({popup});
      background1 = &r.AddChild("Background1");
      background2 = &r.AddChild("Background2");
      game = &r.AddChild("GameMgr").AddComponent<GameMgr>();
      game->SetViews({screenMgr, popupMgr, background1, background2});
    });
    Frame();
  }
  void PressBack() {
    Input::PushKey(Key::Back);
    Frame();
  }

  ScreenMgr* screenMgr = nullptr;
  PopupMgr* popupMgr = nullptr;
  CountingScreen* title = nullptr;
  CountingPopup* popup = nullptr;
  SceneObject* background1 = nullptr;
  SceneObject* background2 = nullptr;
  GameMgr* game = nullptr;
};

TEST_F(GameMgrTest, CoinsLiveInThePreferenceStoreAndTellEveryListenerOnce) {
  Build(true);
  EXPECT_EQ(game->Coin(), 0);
  game->SetCoin(5);  // no listener yet: stored, nothing called
  EXPECT_EQ(Prefs::GetInt("coin"), 5);
  std::vector<int> heardA, heardB;
  game->OnCoinChanged().Add([&](int c) { heardA.push_back(c); });
  auto token = game->OnCoinChanged().Add([&](int c) { heardB.push_back(c); });
  game->SetCoin(35);
  EXPECT_EQ(game->Coin(), 35);
  EXPECT_EQ(heardA, std::vector<int>{35});
  EXPECT_EQ(heardB, std::vector<int>{35});
  game->OnCoinChanged().Remove(token);
  game->SetCoin(40);
  EXPECT_EQ(heardB, std::vector<int>{35});
}

TEST_F(GameMgrTest, AStoredBalanceBelowZeroIsClampedWithAWarning) {
  ASSERT_TRUE(DataFolder::Write(Prefs::kFileName, R"({"coin":-5})"));
  Prefs::Load();
  Log::Clear();
  Build(true);
  EXPECT_EQ(game->Coin(), 0);
  EXPECT_EQ(Prefs::GetInt(GameMgr::COIN_KEY), 0);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
}

TEST_F(GameMgrTest, StartShowsTheTitleAndSetsTheFrameRate) {
  Build(true);
  EXPECT_EQ(screenMgr->ActiveScreen(), title);
  EXPECT_TRUE(title->Object().ActiveSelf());
  EXPECT_EQ(FrameClock::TargetFrameRate(), GameMgr::FRAME_RATE);
  EXPECT_TRUE(Device::ScreenKeptAwake());
  EXPECT_EQ(Tweens::Capacity(), GameMgr::TWEEN_CAPACITY + GameMgr::SEQUENCE_CAPACITY);
}

TEST_F(GameMgrTest, BackKeyClosesTheTopPopupOnlyThenReachesTheScreen) {
  Build(true);
  popupMgr->Show(PopupId::Setting);
  PressBack();
  EXPECT_EQ(popup->closes, 1);
  EXPECT_EQ(title->escapes, 0);
  EXPECT_EQ(popupMgr->GetOpenPopupCount(), 0);
  PressBack();
  EXPECT_EQ(popup->closes, 1);
  EXPECT_EQ(title->escapes, 1);
}

TEST_F(GameMgrTest, BackKeyWithNothingOpenAndNoScreenDoesNothing) {
  Build(false);
  PressBack();
  EXPECT_EQ(popup->closes, 0);
  EXPECT_EQ(screenMgr->ActiveScreen(), nullptr);
}

TEST_F(GameMgrTest, OnlyThePlayScreenShowsThePlayBackdrop) {
  Build(true);
  struct Case {
    ScreenId id;
    bool playBackdrop;
  } cases[] = {{ScreenId::Play, true}, {ScreenId::Title, false}, {ScreenId::List, false}, {ScreenId::Main, false}};
  for (auto& c : cases) {
    game->OnScreenChanged(c.id);
    EXPECT_EQ(background1->ActiveSelf(), c.playBackdrop);
    EXPECT_EQ(background2->ActiveSelf(), !c.playBackdrop);
  }
}

TEST_F(GameMgrTest, InstanceFindsOrCreatesTheOneObjectAndRefusesASecond) {
  Build(true);
  EXPECT_EQ(MonoSingleton<GameMgr>::Instance(), game);
  // A second root claims the slot when it wakes: it is destroyed and does none of its start-up.
  Log::Clear();
  SceneObject& second = root().AddChild("SecondRoot");
  Ref<SceneObject> handle = second.Handle();
  second.AddComponent<GameMgr>();
  EXPECT_FALSE(handle);
  EXPECT_TRUE(Log::Contains("[SingletonComponent] Instance already set for type GameMgr"));
  EXPECT_EQ(MonoSingleton<GameMgr>::Instance(), game);
}

class Lonely : public MonoSingleton<Lonely> {};

TEST_F(GameMgrTest, AManagerTheSceneDoesNotHoldIsAnErrorAndNothingIsMadeUp) {
  MonoSingleton<Lonely>::ResetForNewGame();
  // A debug build stops right there; a release build says so and answers none.
  EXPECT_DEBUG_DEATH(EXPECT_EQ(MonoSingleton<Lonely>::Instance(), nullptr), "the scene does not hold");
#ifdef NDEBUG
  EXPECT_TRUE(Log::Contains("[Singleton<Lonely>] : the scene holds no instance"));
#endif
  EXPECT_EQ(scene().FindObject("Lonely"), nullptr);

  Lonely& placed = root().AddChild("Lonely").AddComponent<Lonely>();
  EXPECT_EQ(MonoSingleton<Lonely>::Instance(), &placed);
  engine->Quit();
  Log::Clear();
  EXPECT_EQ(MonoSingleton<Lonely>::Instance(), nullptr);
  EXPECT_TRUE(Log::Contains("[Singleton<Lonely>] : already destroyed on application quit"));
  MonoSingleton<Lonely>::ResetForNewGame();
}

}  // namespace
}  // namespace wb
