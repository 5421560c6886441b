#pragma once
// Owns every block of the stage being played: sets them up fresh or from the snapshot, lays
// out the tray, binds blocks to the board cells they cover, and runs the play itself:
// lifting a block from the tray or the board, following the finger, judging the release,
// gliding the block onto the board or back, and finding out that the stage is solved.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/BoardGenerator.h"
#include "board/BoardPressChecker.h"
#include "model/SaveData.h"
#include "model/Stage.h"
#include "pieces/CellTapHandler.h"
#include "pieces/PuzzlePiece.h"
#include "pieces/PuzzleState.h"
#include "pieces/ScrollRectTrigger.h"
#include "platform/DelayedCalls.h"
#include "platform/Listeners.h"
#include "platform/Routine.h"

namespace wb {

class StageController;

class PuzzlePieceController : public Component {
 public:
  /// The least tray cell; the tray draws larger ones where its height has room for the stage's
  /// tallest block (TrayCellSize), up to LARGEST_TRAY_CELL, TRAY_MARGIN kept above and below.
  static constexpr float PUZZLE_BASIC_SIZE = 40;
  static constexpr float LARGEST_TRAY_CELL = 56;
  static constexpr float TRAY_MARGIN = 12;
  /// How far from its drawn cells a press still takes a tray block, in reference units: about
  /// 7 mm of a finger on a phone (30 CSS pixels of a 390-pixel-wide one), more than the
  /// spacing of the blocks, so a press between two takes the nearer.
  static constexpr float TRAY_REACH = 56;
  static constexpr float BASIC_WIDTH = 440;  // the least content width: the tray's, less 30
  static constexpr float SPACING = 20;
  static constexpr float LEFT_PADDING = 40;
  static constexpr float RIGHT_PADDING = 40;
  static constexpr float CHANGE_MOVEABLE_TOUCH_TIME = 0.2f;
  /// How far up a press on a tray block moves before the block lifts, in reference units: a
  /// finger's small, deliberate move (a tenth of the tray as it was before it grew into the
  /// band under it), whatever the tray's height now.
  static constexpr float LIFT_DISTANCE = 17;
  /// How opaque a held block is while its cells show where it would land.
  static constexpr float HELD_OVER_PLACE_ALPHA = 0.2f;
  /// A block glides onto the board at this share of the screen's width a second...
  static constexpr float GLIDE_SPEED_SHARE_OF_WIDTH = 0.5f;
  /// ...and back to the tray in this many seconds.
  static constexpr float COME_BACK_SECONDS = 0.3f;

  struct Views {
    Template puzzlePiecePrefab;
    ScrollRectTrigger* scrollRect = nullptr;
    BoardPressChecker* boardPressChecker = nullptr;
    CellTapHandler* hintController = nullptr;
    UiRect* emptyPuzzlePiece = nullptr;
    BoardGenerator* boardGenerator = nullptr;
    Color highlightColor = Color::Black();
    /// The tint of cells the check mode will not take the held block at.
    Color refuseColor = Color::Black();
    /// The short glow of a word just finished, and the flash of words a block lies wrong in.
    Color finishedColor = Color::White();
    Color misplacedColor = Color::White();
    UiRect* fittedPuzzleParent = nullptr;
    UiRect* touchingPuzzleParent = nullptr;
  };
  void SetViews(Views views);

  // --- set-up and tray (the tray side) -------------------------------------------------------
  /// Builds the stage's blocks from the piece document and the snapshot's placement records
  /// (creating fresh records when it has none). Returns false, with the reason logged, when
  /// the piece document cannot be read; nothing is set up then.
  /// The stage is the one being played (its owner keeps it for the play); every move goes
  /// through its rules and is kept in the snapshot's placement records at once.
  bool SetUp(std::function<void()> completedAction, std::shared_ptr<SaveData> saveData, model::Stage* stage,
             const StageController& stages);
  /// The same with a piece document given directly (tests, tools).
  bool SetUpWithPieces(std::function<void()> completedAction, std::shared_ptr<SaveData> saveData,
                       const std::vector<PuzzlePieceData>& pieces, model::Stage* stage = nullptr);
  void Rewind();
  void SetPuzzlePieceMapData(PuzzlePiece& puzzlePiece);
  float GetPuzzleLeftPos(int index) const;
  void MovePuzzlePieces(bool animation, int continueIndex);
  void SetContentSize();
  int CenterIndexInNotFitBoards() const;
  static IndexRect CalculateIndexRect(const PuzzleFitData& puzzleFitData);
  void SetFitPuzzlePiece(PuzzlePiece& puzzlePiece);
  void SetNotFitPuzzlePiece(PuzzlePiece& puzzlePiece);
  void OnScrollRect();
  void OffScrollRect();

  // --- the play (drag side) --------------------------------------------------------------------
  void OnScrollRectDown(const PointerEvent& e);
  void OnScrollRectDrag(const PointerEvent& e);
  void OnScrollRectUp(const PointerEvent& e);
  void OnBoardPointerDown(const PointerEvent& e, LetterBoard* letterBoard);
  void OnBoardDrag(const PointerEvent& e);
  void OnBoardPointerUp(const PointerEvent& e);
  void BoardPointerUp();
  void OnFocus();
  PuzzleDropableState PuzzleContainsCheck(PuzzlePiece& puzzlePiece);
  bool CompleteCheck() const;
  /// Takes back the latest move and shows the block where it lay before; nothing while a
  /// block is held or gliding, or when there is no move. True when a move was taken back.
  bool UndoLastMove();

  void OnAppPause(bool paused) override;
  void OnDestroy() override;

  /// The mode and the play state of the stage set up last.
  GameMode Mode() const;
  GameState PlayState() const { return stage_ ? stage_->state : GameState::Ready; }
  bool Playing() const;

  PuzzleState TouchPuzzleState = PuzzleState::None;
  Listeners<PuzzlePiece*> OnRightAnswer;
  Listeners<LetterBoard*> OnBoardTouch;
  /// Told after every change of the stage's blocks (a place, a lift, a move taken back).
  Listeners<> OnStageChanged;

  const std::vector<PuzzlePiece*>& NotFitPuzzlePieces() const { return notFitPuzzlePieces_; }
  const std::vector<PuzzlePiece*>& FitPuzzlePieces() const { return fitPuzzlePieces_; }
  PuzzlePiece* TouchingBlock() const { return touchingBlock_.Get(); }
  const std::vector<LetterBoard*>& HighlightLetterBoards() const { return highlightLetterBoards_; }
  float TouchChangeDeltaY() const { return touchChangeDeltaY_; }
  ScrollRectTrigger* Tray() const { return views_.scrollRect; }
  BoardGenerator* Board() const { return views_.boardGenerator; }
  /// The size a tray cell is drawn at for the stage set up last.
  float TrayCellSize() const { return trayCell_; }
  /// The view of the block at `blockIndex` of the piece document, wherever it lies.
  PuzzlePiece* BlockView(int blockIndex) const;
  /// Whether a glide is running (tests and the robot player wait for it).
  bool Gliding() const { return glide_.Running(); }

  /// A refused block shakes this long, and this far either way in cells, before it glides back.
  static constexpr float SHAKE_SECONDS = 0.3f;
  static constexpr float SHAKE_CELLS = 0.2f;
  /// A glow or flash of cells rises and falls over this long.
  static constexpr float FLASH_SECONDS = 0.6f;
  /// Told when the tray is emptied while a block lies wrong.
  static constexpr const char* MISPLACED_TOAST = "제자리에 있지 않은 블록이 있어요";

 private:
  void SetTouchingState();
  void PuzzleTouchMove(Vec2 touchPosition);
  void BlockContainsCheck();
  void ClearHighlightPuzzle();
  void SetHighlightPuzzleColor(bool setOriginColor);
  void SetHighlightPuzzleText(PuzzlePiece& puzzlePiece);
  void Drop();
  /// The system took the followed pointer away: a held block glides back to the tray, a
  /// press is forgotten, and nothing counts as a tap.
  void CancelPress();
  void ForgetPress();
  Routine RightAnswerPuzzle(Ref<PuzzlePiece> block);
  /// `refused`: the check mode would not take it where it was dropped, so it shakes first.
  Routine ComeBackPuzzle(Ref<PuzzlePiece> block, bool refused = false);
  /// After a block came to rest: the words it finished glow, and an emptied tray with a block
  /// out of place flashes the words it spoils and says so.
  void ShowWordsAfterFit(const model::Stage& before);
  /// Tints the board cells of the words, rising to `color` and back, once.
  void FlashWords(const std::vector<int>& words, Color color);
  Routine FlashCells(std::vector<Ref<LetterBoard>> cells, Color color);
  void StopFlash();
  bool Highlighted(const LetterBoard* cell) const;
  bool FollowsPointer(const PointerEvent& e) const;
  int IndexInTray(PuzzlePiece* block) const;
  void HideHint();
  /// The snapshot's placement records become the stage's.
  void KeepSnapshotRecords();
  /// The stage after a move, kept in the snapshot too.
  void ApplyMove(model::Stage next);
  /// Shows a block where the stage now has it, at once (it lay on `before`'s cells).
  void ShowPlace(PuzzlePiece& block, const std::vector<Index>& before);

  Views views_;
  std::vector<PuzzlePiece*> notFitPuzzlePieces_;
  std::vector<PuzzlePiece*> fitPuzzlePieces_;
  std::optional<PointerEvent> currentTouchEventData_;
  Ref<PuzzlePiece> touchingBlock_;
  std::vector<LetterBoard*> highlightLetterBoards_;
  std::function<void()> onCompleted_;
  float touchChangeDeltaY_ = 20;
  Ref<LetterBoard> boardPointerDownLetterBoard_;
  std::shared_ptr<SaveData> saveData_;
  model::Stage* stage_ = nullptr;
  model::Stage ownStage_;
  Index targetTopLeft_;  // where the last judged place has the block's top left cell  // when set up without a stage of
                         // the caller's
  DelayedCall pendingLift_;
  RoutineHandle glide_;
  Ref<PuzzlePiece> glidingBlock_;
  float trayCell_ = PUZZLE_BASIC_SIZE;
  RoutineHandle flash_;
  std::vector<Ref<LetterBoard>> flashing_;  // the cells the running flash tints
};

}  // namespace wb
