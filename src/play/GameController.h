#pragma once
// Runs one stage play on the play screen: starts it from its snapshot or afresh in a fixed
// order, keeps the play state, saves when the application leaves, answers the back and
// settings buttons, and on the clear pays, records progress, unlocks the next stage, drops
// the snapshot, plays the clear animation and opens the clear popup.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/CalendarDate.h"
#include "model/Stage.h"
#include "persistence/SaveTable.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/IInitializeble.h"
#include "platform/Listeners.h"
#include "platform/Routine.h"
#include "platform/Text.h"

namespace wb {

class BoardGenerator;
class PuzzlePieceController;
class TimeProgressBar;
class TutorialController;
class HintController;
class ScrollRectTrigger;
class StageController;

class GameController : public Component, public IInitializeble, public IRewindable {
 public:
  static constexpr const char* CHECK_MODE_KEY = "check_mode";
  /// The clear animation: the free cells vanish row by row, this long between rows and this
  /// long each, then a pause before the clear popup.
  static constexpr float CLEAR_ROW_WAIT_SECONDS = 0.1f;
  static constexpr float CLEAR_FADE_SECONDS = 0.5f;
  static constexpr float BEFORE_CLEAR_POPUP_SECONDS = 0.2f;

  /// The play state and the mode of the stage being played.
  GameState State() const { return stage_.state; }
  void SetState(GameState state);
  GameMode Mode() const { return stage_.mode; }
  /// The mode the player chose for new plays: the preference "check_mode" (1 for the check
  /// mode, else 0; the check mode when unset).
  static GameMode ChosenMode();
  static void SetChosenMode(GameMode mode);
  /// The stage being played, as its rules see it.
  const model::Stage& CurrentStage() const { return stage_; }
  /// Makes free cells vanish, in the stage and on the board (over `duration` seconds).
  void HideCells(const std::vector<Index>& cells, float duration);
  /// Coins a first clear pays: stars x 5, plus 5 in the non-check mode.
  static int ClearReward(int stars, GameMode mode, bool replay);

  struct Views {
    BoardGenerator* boardGenerator = nullptr;
    PuzzlePieceController* puzzlePieceController = nullptr;
    TimeProgressBar* timeProgressBar = nullptr;
    Text* coinText = nullptr;
    TutorialController* tutorialController = nullptr;
    HintController* hintController = nullptr;
    ScrollRectTrigger* scrollRectTrigger = nullptr;
    /// "되돌리기": takes back the latest move, as often as there are moves.
    Button* undoButton = nullptr;
    /// Shown while a stage is played in the easy (check) mode; the tutorial has its own cards.
    SceneObject* easyModeBadge = nullptr;
  };
  void SetViews(const Views& views);

  void Initialize() override;
  /// Whether the active stage's documents are in (platform/Resources.h: they may come late).
  static bool DocumentsIn(const StageController& stages);
  void Rewind() override;
  /// Sets up the stage that waited for its documents once they are in.
  void Update(float deltaTime) override;
  /// While the stage waits for its documents (the browser fetches them after its first
  /// frame), and what it says meanwhile.
  bool WaitingForDocuments() const { return waitingForDocuments_; }
  static constexpr const char* WAITING_WORD = "단계를 불러오는 중이에요";
  static constexpr const char* RETRYING_WORD = "단계를 불러오지 못해서 다시 받고 있어요";
  void Save();
  void OnCompleted();
  Routine PlayCompleteAnimation(int star, int coin);
  void ShowClearPopup(int star, int coin);
  /// The popups' answers: a command, or none for a plain close.
  void OnClearPopupClosed(const std::string* command);
  void OnBackButtonClick();
  void OnBackPopupClosed(const std::string* command);
  void OnSettingButtonClick();
  void OnSettingPopupClosed();
  void OnUndoButtonClick();
  /// Shows the undo button where it serves (not on the tutorial stage), usable while there
  /// is a move to take back.
  void ShowUndoButton();
  void OnCoinChanged(int coin);
  /// The header during the clear: the balance before it plus the part of the pay the clear
  /// popup has counted up so far; the whole balance once it is all counted.
  void ShowClearCoinsCounted(int paidSoFar);

  /// Told of every clear with the stage, the stars, the coins paid and the time played (the robot player's
  /// summary and the tests listen).
  Listeners<int, int, int, float> OnStageCleared;
  /// Whether the last Rewind could set the stage up (a broken document stops it).
  bool StageReady() const { return stageReady_; }
  bool IsReplay() const { return isReplay_; }
  /// The date of the stage of the day the last Rewind set up; none for a catalogue stage.
  const std::optional<CalendarDate>& PlayedDay() const { return playedDay_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;

 private:
  void WriteSnapshot();
  /// The snapshot the play starts from: the stored one, or a new one stored now.
  std::shared_ptr<SaveData> TakeSnapshot(int stage);
  bool Tutorial() const { return !playedDay_ && playedStage_ == 0; }
  /// Clears the stage when every block already lies right and nothing is held or gliding.
  void CompleteIfSolved();
  Views views_;
  model::Stage stage_;
  bool isReplay_ = false;
  bool waitingForDocuments_ = false;
  bool stageReady_ = false;
  bool cleared_ = false;                   // this play has been cleared: it pays once
  int playedStage_ = -1;                   // the stage the last Rewind set up
  std::optional<CalendarDate> playedDay_;  // or the day
  std::string dayFingerprint_;             // of the day's documents, kept with its snapshot
  int coinListener_ = 0;
  int coinsBeforeClear_ = -1;  // while a clear's pay is being counted up: the balance the header counts from
  RoutineHandle completeAnimation_;
};

}  // namespace wb
