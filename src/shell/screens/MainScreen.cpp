#include "shell/screens/MainScreen.h"

#include <algorithm>

#include "persistence/DailyController.h"
#include "persistence/StageController.h"
#include "platform/Toast.h"
#include "shell/DailyEntry.h"
#include "shell/GameMgr.h"
#include "shell/Navigation.h"
#include "shell/popups/StageText.h"
#include "shell/screens/TrophyScreen.h"

namespace wb {

void MainScreen::SetViews(const Views& views) {
  views_ = views;
  auto bind = [](Button* button, auto handler) {
    if (button) button->AddListener(handler);
  };
  bind(views.playButton, [this] { OnPlayButtonClick(); });
  bind(views.guideButton, [this] { OnGuideButtonClick(); });
  bind(views.trophyButton, [this] { OnTrophyButtonClick(); });
  bind(views.settingButton, [this] { OnSettingButtonClick(); });
  bind(views.coinButton, [this] { OnCoinButtonClick(); });
  bind(views.backButton, [this] { OnBackButtonClick(); });
  bind(views.dailyButton, [this] { OnDailyButtonClick(); });
  bind(views.calendarButton, [this] { OnCalendarButtonClick(); });
}

int MainScreen::Level(int lastUnlockStage, int stageCount) { return std::min(lastUnlockStage + 1, stageCount); }

std::string MainScreen::TrophyPictureForLevel(int level) {
  return TrophyScreen::TrophyPictureName(level / TrophyScreen::TROPHY_PER_STAGE);
}

void MainScreen::OnRewind(const ObjectArray*) {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  StageController* stages = game ? game->GetStageController() : nullptr;
  if (!stages) return;
  int level = Level(stages->LastUnlockStage(), stages->StageCount());
  if (views_.levelText) views_.levelText->SetText(StageNumberText(level - 1));
  if (RawImage* trophy = views_.trophyImage) {
    trophy->SetPicture(TrophyPictureForLevel(level));
    trophy->SetNativeSize();
  }
  ShowCoins(game->Coin());
  dailyWaiting_ = false;
  ShowDaily();
}

void MainScreen::ShowDaily() {
  DailyController* daily = DailyEntry::Controller();
  if (!daily) return;
  shownToday_ = daily->Today();
  preparing_ = !daily->Made(shownToday_) && !daily->Failed(shownToday_);
  if (views_.dailyNoteText)
    views_.dailyNoteText->SetText(DailyEntry::MenuNote(daily->Streak(), daily->ProgressOf(shownToday_).completed,
                                                       DailyController::BankAvailable()));
}

void MainScreen::Update(float deltaTime) {
  DailyController* daily = DailyEntry::Controller();
  if (!daily) return;
  sinceDateCheck_ += deltaTime;
  if (sinceDateCheck_ >= DATE_CHECK_SECONDS) {
    sinceDateCheck_ = 0;
    if (daily->Today() != shownToday_) ShowDaily();  // midnight: a new day, a new stage
  }
  // Without the bank (the browser fetches it after the first frame) this looks again at the
  // still screen's slower frames, rather than keeping the frames coming while it waits.
  if (preparing_ && !making_.Running() && DailyController::BankAvailable())
    making_ = Routines::Start(MakeTodayAhead(), this);
}

Routine MainScreen::MakeTodayAhead() {
  DailyController* daily = DailyEntry::Controller();
  const CalendarDate day = shownToday_;
  // After the fade that brought the menu in, so that its frames stay smooth.
  co_await WaitSeconds{MAKE_AHEAD_AFTER_SECONDS};
  while (daily && !daily->PrepareStep(day)) co_await NextFrame{};
  preparing_ = false;
  ShowDaily();  // the note that waited for the bank
  if (dailyWaiting_) {
    dailyWaiting_ = false;
    OnDailyButtonClick();
  }
}

void MainScreen::ShowCoins(int coins) {
  if (views_.coinText) views_.coinText->SetText(std::to_string(coins));
}

void MainScreen::OnEnable() {
  if (GameMgr* game = MonoSingleton<GameMgr>::Instance())
    coinListener_ = game->OnCoinChanged().Add([this](int coins) { ShowCoins(coins); });
}

void MainScreen::OnDisable() {
  if (MonoSingleton<GameMgr>::AppIsClosing()) return;
  if (GameMgr* game = MonoSingleton<GameMgr>::Instance()) game->OnCoinChanged().Remove(coinListener_);
}

void MainScreen::OnBackButtonClick() { nav::ShowPopup(PopupId::Quit); }
void MainScreen::OnPlayButtonClick() { nav::ShowScreen(ScreenId::List); }
void MainScreen::OnTrophyButtonClick() { nav::ShowScreen(ScreenId::Trophy); }
void MainScreen::OnGuideButtonClick() { nav::ShowPopup(PopupId::Guide); }
void MainScreen::OnSettingButtonClick() { nav::ShowPopup(PopupId::Setting); }
void MainScreen::OnCoinButtonClick() { nav::ShowPopup(PopupId::CoinReward); }

void MainScreen::OnDailyButtonClick() {
  DailyController* daily = DailyEntry::Controller();
  if (!daily) return;
  if (!DailyController::BankAvailable() || (preparing_ && !daily->Made(shownToday_))) {
    // The bank (or the stage) is still on its way: the tap is kept, and the menu says so.
    dailyWaiting_ = true;
    if (!DailyController::BankAvailable()) Toast::Show(DailyEntry::WAITING);
    return;
  }
  if (!DailyEntry::Play(shownToday_)) Toast::Show(DailyEntry::NO_STAGE);
}

void MainScreen::OnCalendarButtonClick() { nav::ShowPopup(PopupId::DailyCalendar); }

}  // namespace wb
