#include "shell/popups/ClearPopup.h"

#include <any>

#include "ads/AdsMgr.h"
#include "audio/SoundMgr.h"
#include "persistence/DailyController.h"
#include "persistence/StageController.h"
#include "play/GameController.h"
#include "shell/DailyEntry.h"
#include "shell/GameMgr.h"
#include "shell/Navigation.h"
#include "shell/ScreenMgr.h"
#include "shell/popups/StageText.h"
#include "ui/Utility.h"

namespace wb {
namespace {
int IntAt(const ObjectArray* data, size_t i) {
  if (!data || data->size() <= i) return 0;
  if (auto* v = std::any_cast<int>(&(*data)[i])) return *v;
  return 0;
}

void SetLabel(UiRect* button, const char* text) {
  if (!button) return;
  if (Text* label = button->Object().GetComponentInChildren<Text>(true)) label->SetText(text);
}
}  // namespace

void ClearPopup::SetViews(const Views& views) {
  views_ = views;
  amountFontSize_ = views.coinText ? views.coinText->FontSize() : 0;
  auto bind = [](UiRect* rect, auto handler) {
    if (!rect) return;
    if (auto* button = rect->Object().GetComponent<Button>()) button->AddListener(handler);
  };
  bind(views.nextGameButtonTf, [this] { OnNextGameButtonClick(); });
  bind(views.listButtonTf, [this] { OnListButtonClick(); });
  bind(views.dicButtonTf, [this] { OnDictionaryButtonClick(); });
}

std::string ClearPopup::CoinLine(int coins, bool replay) {
  if (coins > 0) return std::to_string(coins);
  return replay ? REPLAY_NO_COINS : NO_STAR_NO_COINS;
}

std::array<Button*, 3> ClearPopup::Buttons() const {
  std::array<Button*, 3> buttons{};
  UiRect* rects[] = {views_.dicButtonTf, views_.nextGameButtonTf, views_.listButtonTf};
  for (int i = 0; i < 3; ++i) buttons[i] = rects[i] ? rects[i]->Object().GetComponent<Button>() : nullptr;
  return buttons;
}

void ClearPopup::SetButtonsUsable(bool usable) {
  for (Button* button : Buttons())
    if (button) button->SetInteractable(usable);
}

void ClearPopup::OnShowing(const ObjectArray* inData) {
  leaving_ = false;
  const int stars = std::clamp(IntAt(inData, 0), 0, MAX_STARS);
  const int coins = IntAt(inData, 1);
  const bool replay = IntAt(inData, 2) != 0;
  if (views_.coinText) {
    views_.coinText->SetText(CoinLine(coins, replay));
    const bool reason = coins <= 0 && views_.reasonFontSize > 0;
    views_.coinText->SetFontSize(reason ? views_.reasonFontSize : amountFontSize_);
  }
  if (views_.coinIcon) views_.coinIcon->SetActive(coins > 0);
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  // A stage of the day is named by its date and earns no trophy; its way on is the calendar.
  DailyController* daily = game ? game->Daily() : nullptr;
  const bool day = daily && daily->Active();
  if (views_.stageText && day) views_.stageText->SetText(DailyEntry::DayTitle(*daily->Active(), daily->Today()));
  else if (views_.stageText && game && game->GetStageController())
    views_.stageText->SetText(StageNumberText(game->GetStageController()->ActiveStage()));
  SetLabel(views_.nextGameButtonTf, day ? "달력 보기" : "다음 단계");
  SetLabel(views_.listButtonTf, day ? "메뉴" : "목록");
  OffAnimationObjects();

  sequence_ = Tweens::NewSequence();
  sequence_.AppendInterval(AnimationDuration());
  sequence_.AppendCallback([] { SoundMgr::Play("clear"); });
  for (int i = 0; i < stars; ++i) {
    if (UiRect* star = views_.starTransforms[i]) {
      sequence_.Append(Tweens::Scale(*star, 1.2f, STAR_GROW_SECONDS));
      sequence_.AppendCallback([] { SoundMgr::Play("clearStar"); });
      sequence_.Append(Tweens::Scale(*star, 1.f, STAR_SETTLE_SECONDS));
    }
  }
  sequence_.AppendInterval(BEFORE_BUTTONS_SECONDS);
  // The buttons take presses from the moment they start to grow.
  auto self = Handle<ClearPopup>();
  sequence_.AppendCallback([self] {
    if (self) self->SetButtonsUsable(true);
  });
  bool first = true;
  for (UiRect* button : {views_.dicButtonTf, views_.nextGameButtonTf, views_.listButtonTf}) {
    if (!button) continue;
    Tween grow = Tweens::Scale(*button, 1.2f, STAR_GROW_SECONDS);
    if (first) sequence_.Append(grow);
    else sequence_.Join(grow);
    first = false;
  }
  first = true;
  for (UiRect* button : {views_.dicButtonTf, views_.nextGameButtonTf, views_.listButtonTf}) {
    if (!button) continue;
    Tween settle = Tweens::Scale(*button, 1.f, STAR_SETTLE_SECONDS);
    if (first) sequence_.Append(settle);
    else sequence_.Join(settle);
    first = false;
  }

  for (int i = 0; i < MAX_STARS; ++i)
    if (views_.messages[i]) views_.messages[i]->SetActive(stars == i + 1);
  const int stage = game && game->GetStageController() ? game->GetStageController()->ActiveStage() : -1;
  const bool trophy = !day && !replay && stage >= 0 && (stage + 1) % STAGES_PER_TROPHY == 0;
  CountCoins(coins, stars, trophy);
}

// After the stars: the trophy's fanfare when this clear earns one, then the coins counted up.
void ClearPopup::CountCoins(int coins, int stars, bool trophy) {
  countSequence_ = Tweens::NewSequence();
  countSequence_.AppendInterval(AnimationDuration() + stars * (STAR_GROW_SECONDS + STAR_SETTLE_SECONDS) + 0.1f);
  if (trophy) {
    countSequence_.AppendCallback([] { SoundMgr::Play("clearTrophy"); });
    countSequence_.AppendInterval(1.f);
  }
  if (coins <= 0 || !views_.coinText) return;
  const int steps = std::min(coins, MAX_COUNT_STEPS);
  views_.coinText->SetText("0");
  auto self = Handle<ClearPopup>();
  for (int k = 1; k <= steps; ++k) {
    countSequence_.AppendCallback([self, shown = coins * k / steps] {
      if (!self) return;
      if (self->views_.coinText) self->views_.coinText->SetText(std::to_string(shown));
      self->OnCoinsCounted.Invoke(shown);
      SoundMgr::Play("coinCount");
    });
    countSequence_.AppendInterval(COUNT_STEP_SECONDS);
  }
}

void ClearPopup::OffAnimationObjects() {
  Utility::SafeKillTween(&sequence_, true, false);
  Utility::SafeKillTween(&countSequence_, true, false);
  for (UiRect* star : views_.starTransforms)
    if (star) star->localScale = {0, 0};
  for (UiRect* button : {views_.dicButtonTf, views_.nextGameButtonTf, views_.listButtonTf})
    if (button) button->localScale = {0, 0};
  SetButtonsUsable(false);
}

bool ClearPopup::ShowInterstitialAd(std::function<void()> closed) {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  const bool day = game && game->Daily() && game->Daily()->Active();
  if (!game || !game->GetStageController() || (!day && game->GetStageController()->ActiveStage() <= 0)) return false;
  // The ad manager keeps the spacing between interstitials; whether one shows is its call.
  AdsMgr* ads = MonoSingleton<AdsMgr>::Instance();
  return ads && ads->ShowDelayInterstitial(std::move(closed));
}

void ClearPopup::Leave(const char* command) {
  if (leaving_) return;
  leaving_ = true;
  SetButtonsUsable(false);
  auto self = Handle<ClearPopup>();
  const std::string chosen = command;
  // The manager keeps its closing listener after use: only the first closing, while this
  // popup still waits for it, leads on.
  const bool shown = ShowInterstitialAd([self, chosen] {
    if (self && self->leaving_ && self->IsShowing() && !self->IsClosing()) self->HideWith(chosen.c_str());
  });
  if (!shown) HideWith(command);
}

void ClearPopup::ParticleOn() {
  if (views_.particle) views_.particle->SetActive(true);
}

void ClearPopup::OnEnable() {
  if (views_.particle) views_.particle->SetActive(false);
  particleCall_.Cancel();
  auto self = Handle<ClearPopup>();
  particleCall_ = DelayedCalls::After(PARTICLE_DELAY, [self] {
    if (self && self->Object().ActiveInHierarchy()) self->ParticleOn();
  });
}

void ClearPopup::OnDisable() {
  particleCall_.Cancel();
  Utility::SafeKillTween(&countSequence_, false, false);  // no ting after the popup has gone
}

void ClearPopup::OnNextGameButtonClick() {
  SoundMgr::Play("button1");
  Leave("next");
}

void ClearPopup::OnListButtonClick() {
  SoundMgr::Play("button1");
  Leave("list");
}

void ClearPopup::OnDictionaryButtonClick() { nav::ShowPopup(PopupId::Dictionary); }

}  // namespace wb
