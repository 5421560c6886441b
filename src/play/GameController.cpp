#include "play/GameController.h"

#include <algorithm>

#include "board/BoardGenerator.h"
#include "content/StageDocumentError.h"
#include "content/StageFingerprint.h"
#include "model/StageRules.h"
#include "model/StageSnapshot.h"
#include "persistence/DailyController.h"
#include "persistence/SaveController.h"
#include "persistence/StageController.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Toast.h"
#include "play/HintController.h"
#include "play/PlayRoot.h"
#include "play/TimeProgressBar.h"
#include "play/TutorialController.h"

namespace wb {
GameMode GameController::ChosenMode() {
  return Prefs::GetInt(CHECK_MODE_KEY, 1) == 1 ? GameMode::Check : GameMode::NonCheck;
}

void GameController::SetChosenMode(GameMode mode) { Prefs::SetInt(CHECK_MODE_KEY, mode == GameMode::Check ? 1 : 0); }

void GameController::SetViews(const Views& views) {
  views_ = views;
  // The views read the one stage this controller plays; they never keep their own copy.
  if (views_.timeProgressBar) views_.timeProgressBar->SetStage(&stage_);
  if (views_.hintController) views_.hintController->SetStage(&stage_);
  if (views_.puzzlePieceController) views_.puzzlePieceController->OnStageChanged.Add([this] { ShowUndoButton(); });
  if (views_.undoButton) views_.undoButton->AddListener([this] { OnUndoButtonClick(); });
}

void GameController::SetState(GameState state) {
  stage_.state = state;
  ShowUndoButton();
}

int GameController::ClearReward(int stars, GameMode mode, bool replay) {
  if (replay) return 0;
  return mode == GameMode::NonCheck ? (stars + 1) * 5 : stars * 5;
}

void GameController::Initialize() {}

bool GameController::DocumentsIn(const StageController& stages) {
  const auto s = static_cast<std::size_t>(stages.ActiveStage());
  const auto& maps = stages.MapDatas();
  const auto& pieces = stages.PuzzleDatas();
  // A stage the catalogue lacks is not waited for: its set-up reports it.
  if (stages.ActiveStage() < 0 || stages.ActiveStage() >= stages.StageCount() || s >= maps.size() || s >= pieces.size())
    return true;
  return Resources::Arrived(maps[s].name) && Resources::Arrived(pieces[s].name);
}

void GameController::Update(float) {
  if (!waitingForDocuments_) return;
  PlayRoot* game = PlayRoot::Get();
  if (game && game->Stages() && DocumentsIn(*game->Stages())) {
    Rewind();
    return;
  }
  const Resources::LatePack* pack = Resources::Late();
  Toast::Keep(pack && pack->failures > 0 ? RETRYING_WORD : WAITING_WORD);
}

void GameController::Rewind() {
  stageReady_ = false;
  cleared_ = false;
  completeAnimation_.Stop();
  PlayRoot* game = PlayRoot::Get();
  if (!game || !game->Stages() || !game->Saves()) return;
  StageController& stages = *game->Stages();
  const int s = stages.ActiveStage();
  playedStage_ = s;
  // A stage of the day opened from the menu or the calendar is played in place of the
  // catalogue's active stage, with its progress and snapshot kept apart.
  DailyController* daily = game->Daily();
  playedDay_ = daily && daily->ActiveDocuments() ? daily->Active() : std::nullopt;
  stages.SetDailyDocuments(playedDay_ ? daily->ActiveDocuments() : nullptr);
  dayFingerprint_ = playedDay_ ? StageFingerprint(daily->ActiveDocuments()->map, daily->ActiveDocuments()->pieces) : "";
  // Nothing of a catalogue stage is set up (nor saved) before its documents are in.
  waitingForDocuments_ = !playedDay_ && !DocumentsIn(stages);
  if (waitingForDocuments_) {
    Log::Info("stage " + std::to_string(s) + " waits for its documents");
    return;
  }

  std::shared_ptr<SaveData> snapshot = TakeSnapshot(s);
  if (!snapshot) return;
  if (!Tutorial()) {
    if (views_.tutorialController) views_.tutorialController->Object().SetActive(false);
    if (views_.scrollRectTrigger) views_.scrollRectTrigger->SetMovementType(MovementType::Elastic);
  } else {
    SetChosenMode(GameMode::Check);
    snapshot->gameMode = GameMode::Check;
    snapshot->elapsedTime = 0;
    snapshot->boardStates.reset();
    snapshot->puzzleFitDatas.reset();
    snapshot->undoSteps.reset();
    if (views_.tutorialController) {
      views_.tutorialController->Object().SetActive(true);
      views_.tutorialController->SetUp(views_.puzzlePieceController, views_.hintController);
    }
    if (views_.scrollRectTrigger) views_.scrollRectTrigger->SetMovementType(MovementType::Clamped);
  }

  // A broken stage document stops the set-up here; the player is told and nothing is lost.
  try {
    if (views_.boardGenerator) views_.boardGenerator->SetUp(stages);
    if (views_.puzzlePieceController)
      views_.puzzlePieceController->SetUp([this] { OnCompleted(); }, snapshot, &stage_, stages);
  } catch (const StageDocumentError& e) {
    Log::Error(e.what());
    Toast::Show("단계를 불러오지 못했어요");
    SetState(GameState::Ready);
    return;
  }
  // A fresh play hides a share of the free cells; a resumed one shows the marks it left.
  if (!snapshot->boardStates) stage_ = model::Hide(stage_, model::StartHideCells(stage_, Random::Range));
  if (views_.boardGenerator) {
    views_.boardGenerator->SetSaveData(model::ToSnapshot(stage_).boardStates);
    views_.boardGenerator->SetBoardsSprite();
  }
  if (views_.timeProgressBar) views_.timeProgressBar->SetUp(snapshot->elapsedTime);
  if (views_.easyModeBadge) views_.easyModeBadge->SetActive(!Tutorial() && Mode() == GameMode::Check);
  SetState(GameState::Play);
  ShowUndoButton();
  isReplay_ = playedDay_ ? daily->ProgressOf(*playedDay_).completed : stages.GetActiveProgressData().completed;
  coinsBeforeClear_ = -1;
  OnCoinChanged(game->Coin());
  stageReady_ = true;
  Log::Info(playedDay_ ? "the stage of " + playedDay_->ToString() + " is set up"
                       : "stage " + std::to_string(s) + " is set up");
  CompleteIfSolved();
}

std::shared_ptr<SaveData> GameController::TakeSnapshot(int s) {
  PlayRoot* game = PlayRoot::Get();
  std::shared_ptr<SaveData> snapshot;
  if (playedDay_) {
    snapshot = game->Daily()->Snapshot(*playedDay_, dayFingerprint_);
  } else if (!game->Saves()->GetSaveData(s, snapshot)) {
    snapshot.reset();
  }
  if (snapshot) {
    if (snapshot->gameMode != ChosenMode()) SetChosenMode(snapshot->gameMode);
    return snapshot;
  }
  snapshot = std::make_shared<SaveData>();
  snapshot->gameMode = ChosenMode();
  if (playedDay_) game->Daily()->SetSnapshot(*playedDay_, snapshot, dayFingerprint_);
  else game->Saves()->SetSaveData(s, snapshot);
  return snapshot;
}

// The last block can come to rest while the play is paused (a popup opened during its drag,
// when the tray does not look for the clear), or its glide can end unseen when the
// application is left and its snapshot already names the place: the stage is solved all the
// same, and would otherwise never clear.
void GameController::CompleteIfSolved() {
  PuzzlePieceController* blocks = views_.puzzlePieceController;
  if (!stageReady_ || cleared_ || State() != GameState::Play || !blocks) return;
  if (blocks->TouchPuzzleState != PuzzleState::None || blocks->Gliding()) return;
  if (blocks->CompleteCheck()) OnCompleted();
}

void GameController::HideCells(const std::vector<Index>& cells, float duration) {
  stage_ = model::Hide(std::move(stage_), cells);
  if (!views_.boardGenerator) return;
  for (const Index& at : cells)
    if (LetterBoard* cell = views_.boardGenerator->GetLetterBoard(at.x, at.y)) cell->PlayHideAnimation(duration);
}

void GameController::Save() {
  if (PlayRoot::AppQuitting()) return;
  WriteSnapshot();
}

void GameController::WriteSnapshot() {
  PlayRoot* game = PlayRoot::Get();
  if (!game || !game->Saves() || !stageReady_) return;
  // The board and the time are those of the stage set up here. The active stage may already
  // be another one (the next stage chosen, a fade under way), whose snapshot they would spoil.
  const int s = playedStage_;
  std::shared_ptr<SaveData> snapshot;
  DailyController* daily = game->Daily();
  if (playedDay_) {
    if (!daily || !(snapshot = daily->Snapshot(*playedDay_, dayFingerprint_))) return;
  } else if (!game->Saves()->GetSaveData(s, snapshot)) {
    return;
  }
  if (views_.timeProgressBar) stage_.elapsed = views_.timeProgressBar->ElapsedTime;
  const SaveData now = model::ToSnapshot(stage_);
  snapshot->boardStates = now.boardStates;
  snapshot->puzzleFitDatas = now.puzzleFitDatas;
  snapshot->undoSteps = now.undoSteps;
  snapshot->elapsedTime = now.elapsedTime;
  if (playedDay_) daily->SetSnapshot(*playedDay_, snapshot, dayFingerprint_);
  else game->Saves()->SetSaveData(s, snapshot);
}

void GameController::OnCompleted() {
  // A won stage stays won: it pays and records once, however its blocks are touched after.
  if (cleared_) return;
  SetState(GameState::Win);
  cleared_ = true;
  // The tutorial's card would lie under the clear popup; the stage is done with it.
  if (views_.tutorialController && views_.tutorialController->Object().ActiveSelf()) views_.tutorialController->Close();
  PlayRoot* game = PlayRoot::Get();
  if (!game || !game->Stages()) return;
  StageController& stages = *game->Stages();
  const int s = stages.ActiveStage();
  const int star = views_.timeProgressBar ? views_.timeProgressBar->GetStarCount() : 0;
  const int coin = ClearReward(star, Mode(), isReplay_);
  if (coin > 0) coinsBeforeClear_ = game->Coin();
  game->AddCoin(coin);
  const float elapsed = views_.timeProgressBar ? views_.timeProgressBar->ElapsedTime : 0.f;
  if (playedDay_) {
    // A day pays like a first clear, on its first clear only; the catalogue is untouched.
    if (DailyController* daily = game->Daily())
      daily->RecordClear(*playedDay_, ProgressData(true, Mode() == GameMode::Check, star));
    OnStageCleared.Invoke(-1, star, coin, elapsed);
    completeAnimation_ = Routines::Start(PlayCompleteAnimation(star, coin), this);
    return;
  }
  // A replay keeps the best of the clears: its stars and the mark of a clear without the
  // check mode are the player's, and a weaker replay must not take them away.
  stages.SetProgressData(s, BestRecord(stages.GetProgressData(s), ProgressData(true, Mode() == GameMode::Check, star)));
  stages.SetLastUnlockStage(std::min(std::max(stages.LastUnlockStage(), s + 1), stages.StageCount() - 1));
  if (game->Saves()) game->Saves()->RemoveSaveData(s);
  OnStageCleared.Invoke(s, star, coin, elapsed);
  completeAnimation_ = Routines::Start(PlayCompleteAnimation(star, coin), this);
}

Routine GameController::PlayCompleteAnimation(int star, int coin) {
  if (views_.boardGenerator)
    co_await Routines::Start(views_.boardGenerator->UnuseBoardAnimation(CLEAR_ROW_WAIT_SECONDS, CLEAR_FADE_SECONDS),
                             this);
  co_await WaitSeconds{BEFORE_CLEAR_POPUP_SECONDS};
  // The pause popup opened during the animation closes first; the clear never stacks on it.
  while (State() == GameState::Pause) co_await NextFrame{};
  ShowClearPopup(star, coin);
}

void GameController::ShowClearPopup(int star, int coin) {
  if (PlayRoot* game = PlayRoot::Get())
    game->OpenPopup(PlayRoot::PlayPopup::Clear, {star, coin, isReplay_ ? 1 : 0},
                    [this](const std::string* c) { OnClearPopupClosed(c); });
}

void GameController::OnClearPopupClosed(const std::string* c) {
  PlayRoot* game = PlayRoot::Get();
  // A way out chosen before the count ended: the header shows the whole balance.
  if (game && coinsBeforeClear_ >= 0) {
    coinsBeforeClear_ = -1;
    OnCoinChanged(game->Coin());
  }
  if (!c || !game || !game->Stages()) return;
  if (playedDay_) {
    // Back to the menu the day came from; "next" there is the calendar of the other days.
    if (*c == "next") game->ShowDailyCalendar();
    else game->ShowStageList();
    return;
  }
  StageController& stages = *game->Stages();
  int s = stages.ActiveStage();
  // A stage that is not open never starts (the clear opened the next one; a second answer
  // would be a stage further on).
  if (*c == "next" && s + 1 < stages.StageCount() && s + 1 <= stages.LastUnlockStage()) {
    stages.SetActiveStage(s + 1);
    game->RestartPlay();
  } else if (*c == "next" || *c == "list") {
    game->ShowStageList();
  }
}

void GameController::OnBackButtonClick() {
  SetState(GameState::Pause);
  if (PlayRoot* game = PlayRoot::Get())
    game->OpenPopup(PlayRoot::PlayPopup::Pause, {}, [this](const std::string* c) { OnBackPopupClosed(c); });
}

void GameController::OnBackPopupClosed(const std::string* c) {
  // Back to where the play was: a stage won before the pause stays won and takes no moves.
  SetState(cleared_ ? GameState::Win : GameState::Play);
  if (!c || (*c != "restart" && *c != "list")) {
    CompleteIfSolved();
    return;
  }
  PlayRoot* game = PlayRoot::Get();
  if (!game) return;
  if (*c == "restart") {
    if (playedDay_ && game->Daily()) game->Daily()->RemoveSnapshot(*playedDay_);
    else if (game->Saves() && game->Stages()) game->Saves()->RemoveSaveData(game->Stages()->ActiveStage());
    game->RestartPlay();
  } else if (*c == "list") {
    // A block still held is dropped first, so the snapshot holds where it went.
    if (views_.puzzlePieceController) views_.puzzlePieceController->OnFocus();
    Save();
    game->ShowStageList();
  }
}

void GameController::OnSettingButtonClick() {
  if (State() != GameState::Play) return;
  SetState(GameState::Pause);
  if (PlayRoot* game = PlayRoot::Get())
    game->OpenPopup(PlayRoot::PlayPopup::Settings, {}, [this](const std::string*) { OnSettingPopupClosed(); });
}

void GameController::OnSettingPopupClosed() {
  SetState(GameState::Play);
  CompleteIfSolved();
}

void GameController::OnUndoButtonClick() {
  if (State() != GameState::Play || !views_.puzzlePieceController) return;
  if (views_.hintController) views_.hintController->Hide();
  views_.puzzlePieceController->UndoLastMove();
}

void GameController::ShowUndoButton() {
  if (!views_.undoButton) return;
  // The tutorial teaches the moves one by one; taking one back there would lose its thread.
  views_.undoButton->Object().SetActive(!Tutorial());
  views_.undoButton->SetInteractable(model::CanUndo(stage_) && State() == GameState::Play);
}

void GameController::OnCoinChanged(int coin) {
  if (coinsBeforeClear_ >= 0) return;  // the clear popup counts the header up
  if (views_.coinText) views_.coinText->SetText(std::to_string(coin));
}

void GameController::ShowClearCoinsCounted(int paidSoFar) {
  PlayRoot* game = PlayRoot::Get();
  if (coinsBeforeClear_ < 0 || !game) return;
  const int shown = std::min(coinsBeforeClear_ + paidSoFar, game->Coin());
  if (shown >= game->Coin()) coinsBeforeClear_ = -1;
  if (views_.coinText) views_.coinText->SetText(std::to_string(shown));
}

void GameController::OnEnable() {
  if (PlayRoot* game = PlayRoot::Get())
    coinListener_ = game->OnCoinChanged().Add([this](int coin) { OnCoinChanged(coin); });
}

void GameController::OnDisable() {
  if (PlayRoot::AppQuitting()) return;
  if (PlayRoot* game = PlayRoot::Get()) game->OnCoinChanged().Remove(coinListener_);
}

void GameController::OnAppPause(bool paused) {
  if (paused) Save();
}

// The quit reaches the root too, which marks the application as closing; whichever hears it
// first, the play in progress is written.
void GameController::OnAppQuit() { WriteSnapshot(); }

}  // namespace wb
