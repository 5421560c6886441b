#pragma once
// The root of the running game. When it wakes it brings the stores and the managers up in a
// fixed order; when it starts it shows the title; every frame it turns the back key into
// closing the top popup or, with none open, leaving the active screen. It also keeps the
// player's coins, which live in the preference store under "coin".
#include <limits>
#include <memory>

#include "platform/Listeners.h"
#include "platform/MonoSingleton.h"
#include "platform/SceneObject.h"
#include "play/PlayRoot.h"
#include "shell/ScreenId.h"

namespace wb {

class ScreenMgr;
class PopupMgr;
class StageController;
class SaveController;
class DailyController;
class SoundMgr;
class AdsMgr;
class AppInfo;

class GameMgr : public MonoSingleton<GameMgr>, public PlayRoot {
 public:
  static constexpr const char* COIN_KEY = "coin";
  static constexpr int TWEEN_CAPACITY = 300;
  static constexpr int SEQUENCE_CAPACITY = 100;
  static constexpr int FRAME_RATE = 30;

  struct Views {
    ScreenMgr* screenMgr = nullptr;
    PopupMgr* popupMgr = nullptr;
    SceneObject* background_1 = nullptr;  // shown only with the play screen
    SceneObject* background_2 = nullptr;  // shown with every other screen
    StageController* stageController = nullptr;
    SoundMgr* soundMgr = nullptr;
    AdsMgr* adsMgr = nullptr;  // a full-screen advertisement takes the back key first
    AppInfo* appInfo = nullptr;
  };
  GameMgr();
  ~GameMgr() override;
  void SetViews(const Views& views);

  StageController* GetStageController() const { return stageController_; }
  AppInfo* GetAppInfo() const { return appInfo_; }
  SaveController* GetSaveController() const { return saveController_.get(); }
  void SetSaveController(std::unique_ptr<SaveController> controller);

  Listeners<int>& OnCoinChanged() override { return onCoinChanged_; }
  /// The balance, 0 to MAX_COIN.
  int Coin() const override;
  void SetCoin(int value) override;
  /// Adds (or, negative, takes) coins; the balance stops at 0 and at MAX_COIN.
  void AddCoin(int amount) override;
  static constexpr int MAX_COIN = std::numeric_limits<int>::max();

  // What the stage play asks of the root.
  StageController* Stages() const override { return stageController_; }
  SaveController* Saves() const override { return saveController_.get(); }
  DailyController* Daily() const override { return dailyController_.get(); }
  void OpenPopup(PlayPopup popup, const std::vector<int>& inData, Answer answer) override;
  bool PopupShowing(PlayPopup popup) const override;
  void ShowStageList() override;
  void RestartPlay() override;
  void ShowDailyCalendar() override;

  void OnScreenChanged(ScreenId screenId);
  void ChooseMusic(ScreenId screenId);
  static constexpr float MUSIC_CROSS_FADE_SECONDS = 1.5f;

  void Wake() override;
  void Start() override;
  void Update(float deltaTime) override;

 protected:
  bool Closing() const override { return MonoSingleton<GameMgr>::AppIsClosing(); }

 private:
  ScreenMgr* screenMgr_ = nullptr;
  PopupMgr* popupMgr_ = nullptr;
  Ref<SceneObject> background1_;
  Ref<SceneObject> background2_;
  StageController* stageController_ = nullptr;
  SoundMgr* soundMgr_ = nullptr;
  AdsMgr* adsMgr_ = nullptr;
  AppInfo* appInfo_ = nullptr;
  std::unique_ptr<SaveController> saveController_;
  std::unique_ptr<DailyController> dailyController_;
  Listeners<int> onCoinChanged_;
  void ClampStoredCoin();

  bool openCalendar_ = false;  // the main menu being faded to opens the calendar
  bool started_ = false;       // false for a duplicate root, which does none of its start-up
};

}  // namespace wb
