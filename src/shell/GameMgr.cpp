#include "shell/GameMgr.h"

#include <algorithm>

#include "ads/AdsMgr.h"
#include "audio/SoundMgr.h"
#include "persistence/DailyController.h"
#include "persistence/SaveController.h"
#include "persistence/SnapshotEditions.h"
#include "persistence/StageController.h"
#include "platform/FrameClock.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Tween.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"

namespace wb {
namespace {
PopupId PopupOf(PlayRoot::PlayPopup popup) {
  switch (popup) {
    case PlayRoot::PlayPopup::Clear: return PopupId::Clear;
    case PlayRoot::PlayPopup::Pause: return PopupId::PlayBack;
    case PlayRoot::PlayPopup::Settings: return PopupId::Setting;
    case PlayRoot::PlayPopup::Coins: return PopupId::CoinReward;
  }
  return PopupId::Empty;
}
}  // namespace

GameMgr::GameMgr() = default;
GameMgr::~GameMgr() = default;

void GameMgr::SetViews(const Views& views) {
  screenMgr_ = views.screenMgr;
  popupMgr_ = views.popupMgr;
  background1_ = views.background_1 ? views.background_1->Handle() : Ref<SceneObject>();
  background2_ = views.background_2 ? views.background_2->Handle() : Ref<SceneObject>();
  stageController_ = views.stageController;
  soundMgr_ = views.soundMgr;
  adsMgr_ = views.adsMgr;
  appInfo_ = views.appInfo;
}

void GameMgr::SetSaveController(std::unique_ptr<SaveController> controller) { saveController_ = std::move(controller); }

int GameMgr::Coin() const { return Prefs::GetInt(COIN_KEY, 0); }

void GameMgr::SetCoin(int value) {
  value = std::clamp(value, 0, MAX_COIN);
  Prefs::SetInt(COIN_KEY, value);
  if (!onCoinChanged_.Empty()) onCoinChanged_.Invoke(value);
}

void GameMgr::AddCoin(int amount) {
  // In 64 bits the sum cannot overflow; the balance then stops at its ends.
  const long long sum = static_cast<long long>(Coin()) + amount;
  SetCoin(static_cast<int>(std::clamp<long long>(sum, 0, MAX_COIN)));
}

void GameMgr::ClampStoredCoin() {
  const int stored = Prefs::GetInt(COIN_KEY, 0);
  if (stored >= 0) return;
  Log::Warning("the stored coin balance " + std::to_string(stored) + " is below zero; it is set to 0");
  Prefs::SetInt(COIN_KEY, 0);
}

void GameMgr::OnScreenChanged(ScreenId screenId) {
  // Only the play screen plays a day; from any other, the catalogue's stages are played again.
  if (screenId != ScreenId::Play && dailyController_) dailyController_->Close();
  if (screenId == ScreenId::Main && openCalendar_ && popupMgr_)
    popupMgr_->Show(PopupId::DailyCalendar, nullptr, nullptr);
  openCalendar_ = false;
  if (auto* b = background1_.Get()) b->SetActive(screenId == ScreenId::Play);
  if (auto* b = background2_.Get()) b->SetActive(screenId != ScreenId::Play);
  ChooseMusic(screenId);
}

// A stage has a tune of its own, sparser than the title's, so that neither wears out; the menus
// go back to the title's. The title starts its tune itself, when its opening ends.
void GameMgr::ChooseMusic(ScreenId screenId) {
  if (!soundMgr_ || screenId == ScreenId::Title) return;
  Sound& tune = screenId == ScreenId::Play ? soundMgr_->bgm2 : soundMgr_->bgm1;
  if (soundMgr_->MusicState() != PlayingState::Stopped) soundMgr_->PlayCrossFadeMusic(tune, MUSIC_CROSS_FADE_SECONDS);
  else if (screenId == ScreenId::Play) soundMgr_->PlayMusic(tune, true);  // a stage opened at the start
}

void GameMgr::OpenPopup(PlayPopup popup, const std::vector<int>& inData, Answer answer) {
  if (!popupMgr_) return;
  ObjectArray in(inData.begin(), inData.end());
  popupMgr_->Show(
      PopupOf(popup), nullptr,
      [answer = std::move(answer)](bool, const ObjectArray* outData) {
        if (answer) answer(Popup::Command(outData));
      },
      inData.empty() ? nullptr : &in);
}

bool GameMgr::PopupShowing(PlayPopup popup) const { return popupMgr_ && popupMgr_->IsShowing(PopupOf(popup)); }

void GameMgr::ShowStageList() {
  // A stage of the day came from the main menu, and goes back there.
  const bool daily = dailyController_ && dailyController_->Active();
  if (screenMgr_)
    screenMgr_->ShowScreenById(daily ? ScreenId::Main : ScreenId::List, true, nullptr, true, ScreenMgr::FADE_TIME);
}

void GameMgr::ShowDailyCalendar() {
  openCalendar_ = true;
  if (screenMgr_) screenMgr_->ShowScreenById(ScreenId::Main, true, nullptr, true, ScreenMgr::FADE_TIME);
}

void GameMgr::RestartPlay() {
  if (screenMgr_) screenMgr_->RestartScreen(true, nullptr, true, ScreenMgr::FADE_TIME);
}

void GameMgr::Wake() {
  if (!SetInstance()) return;
  started_ = true;
  ClampStoredCoin();
  PlayRoot::Install(this);
  Tweens::SetCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);
  if (stageController_) stageController_->Initialize();
  saveController_ = std::make_unique<SaveController>();
  saveController_->Initialize();
  if (stageController_) SnapshotEditions::Reconcile(*saveController_, *stageController_);
  dailyController_ = std::make_unique<DailyController>();
  dailyController_->Load();
  if (screenMgr_) {
    screenMgr_->Initialize();
    screenMgr_->OnScreenChanged().Add([this](ScreenId id) { OnScreenChanged(id); });
  }
  if (soundMgr_) soundMgr_->Initialize();
  FrameClock::SetTargetFrameRate(FRAME_RATE);
  Device::KeepScreenAwake(true);
}

void GameMgr::Start() {
  if (!started_) return;
  if (popupMgr_) popupMgr_->Initialize();
  if (screenMgr_) screenMgr_->ShowScreenById(ScreenId::Title, true, nullptr, false, 0.25f);
}

void GameMgr::Update(float) {
  if (!started_ || !Input::KeyDown(Key::Back)) return;
  if (adsMgr_ && adsMgr_->OnBackKey()) return;
  if (popupMgr_ && popupMgr_->CloseOpenedPopup()) return;
  if (screenMgr_)
    if (GameScreen* active = screenMgr_->ActiveScreen()) active->Escape();
}

}  // namespace wb
