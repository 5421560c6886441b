#pragma once
// The word hints of the play screen. A tap on a grid cell shows the clue of the word through
// it when that word is complete (or its clue was bought); otherwise the cell is outlined and
// the clue can be bought (the meaning hint). The boom hint makes five cells outside the words
// vanish. Both hints cost 20 coins, nothing on the tutorial stage.
#include <string>
#include <vector>

#include "board/LetterBoard.h"
#include "model/PurchaseGate.h"
#include "model/Stage.h"
#include "pieces/CellTapHandler.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/IInitializeble.h"
#include "platform/Listeners.h"
#include "platform/Text.h"

namespace wb {

class BoardGenerator;
class LetterBoardOutline;
class PuzzlePieceController;
class PressChecker;

class HintController : public Component, public IInitializeble, public IRewindable, public CellTapHandler {
 public:
  static constexpr int HINT_COST = 20;
  static constexpr int BOOM_SIZE = 5;
  static constexpr float BOOM_HIDE_SECONDS = 1.0f;
  static constexpr float CONTENT_EXTRA_HEIGHT = 40;
  /// A clue a line or so too long for the panel is set smaller, down to this size, so that it
  /// is read whole; a longer one keeps the panel's own size and scrolls.
  static constexpr float CLUE_MIN_FONT = 22;
  /// The direction button of the word not shown is drawn this faint.
  static constexpr float OTHER_DIRECTION_ALPHA = 0.5f;

  struct Views {
    Text* hintText = nullptr;
    UiRect* scrollRectContent = nullptr;
    BoardGenerator* boardGenerator = nullptr;
    PressChecker* bigTextPressChecker = nullptr;
    SceneObject* bigTextArea = nullptr;
    Text* bigText = nullptr;
    LetterBoardOutline* letterBoardOutline = nullptr;
    Button* hintButton = nullptr;
    Button* garoButton = nullptr;
    Button* seroButton = nullptr;
    /// Shown when no clue is: what to do next, or what the chosen word's clue waits for.
    SceneObject* idleText = nullptr;
    /// The blocks, whose cells show a meaning bought in the non-check mode.
    PuzzlePieceController* puzzlePieceController = nullptr;
    /// The price labels of the two hint buttons ("무료" on the tutorial stage).
    std::vector<Text*> priceTexts;
  };
  void SetViews(const Views& views) {
    views_ = views;
    clueFontSize_ = views.hintText ? views.hintText->FontSize() : 0;
  }
  /// The stage being played: the hints read its words and mark its cells.
  void SetStage(model::Stage* stage) { stage_ = stage; }

  void Initialize() override;
  void Rewind() override;
  void OnCheckModeLetterBoardClick(LetterBoard& letterBoard) override;
  void OnUnCheckModeLetterBoardClick(LetterBoard& letterBoard) override;
  void Hide() override;
  void Show(const std::string& str);
  void ShowHint(LetterBoard& letterBoard);
  bool IsCompletedLetterBoard(const LetterBoard& board) const;

  void OnHintButtonClick();
  void OnGaroButtonClick();
  void OnSeroButtonClick();
  void OnBoomHintClick();

  int IsCompletedNeighborBoard(const LetterBoard& letterBoard, int& answerType) const;
  std::vector<LetterBoard*> GetGaroNeighborBoard(LetterBoard& letterBoard) const;
  std::vector<LetterBoard*> GetSeroNeighborBoard(LetterBoard& letterBoard) const;

  Listeners<> OnUseMeanHint;
  Listeners<> OnUseBoomHint;

  const std::string& Hint() const { return hint_; }
  /// The word chosen by the last tap, or -1.
  int SelectedWord() const { return selectedWord_; }
  /// The panel's line while a word is chosen whose clue is not known yet.
  static std::string LockedClueText(bool across);
  LetterBoard* ClickLetterBoard() const { return clickLetterBoard_.Get(); }
  /// Whether the meaning hint can be bought now (a filled cell of an unfinished word is chosen).
  bool MeaningForSale() const { return views_.hintButton && views_.hintButton->Interactable(); }
  bool ShowGaroHint() const { return showGaroHint_; }
  bool IsTutorial() const { return isTutorial_; }

 private:
  /// Sets the clue into the panel at the largest size, down to CLUE_MIN_FONT, at which it shows whole.
  void FitClue(Text& text, const std::string& clue);
  float clueFontSize_ = 0;  // the panel's own size for a clue
  void ShowSingleOutLine(const CellData& cell);
  void ShowCompriseOutLine(const LetterBoard& letterBoard);
  bool GaroCompleteCheck(LetterBoard& letterBoard) const;
  bool SeroCompleteCheck(LetterBoard& letterBoard) const;
  bool OthersComplete(const LetterBoard& cell, model::Direction direction) const;
  bool ValidIndexCheck(int x, int y) const;
  bool IsCompletedLetterBoard(int x, int y) const;
  void ShowBigHint();
  void HideBigHint();
  void SetHintButton(bool usable);
  /// The across (true) or down direction button: shows that word's clue if the cell has one.
  void OnDirectionButtonClick(bool garo);
  /// Takes the price of a hint; false when the coins do not reach: the toast says so and the
  /// coin popup opens, where coins are earned.
  bool Pay();
  std::vector<LetterBoard*> Run(LetterBoard& letterBoard, int dx, int dy) const;
  void FlipOrStart(LetterBoard* cell, Ref<LetterBoard>& selected);

  GameMode Mode() const { return stage_ ? stage_->mode : GameMode::Check; }
  /// Marks a grid cell in the stage and on the board.
  void MarkHint(LetterBoard& gridCell);
  /// Chooses the word of `cell` (its grid cell, or the block cell standing for the word where it
  /// belongs) in the direction the taps ask for, and shows what is known of it.
  void SelectWord(LetterBoard& cell, bool outlineWord);
  /// The word of `cell` in the shown direction, keeping to the direction the cell has.
  int ChosenWord(const LetterBoard& cell);
  bool WordKnown(int word) const;
  void ShowDirectionButtons(const LetterBoard& cell);
  void ShowLockedClue();
  /// Shows the marks of a meaning bought in the non-check mode on the block cells it marked.
  void ShowBlockMarks();
  bool outlineWord_ = true;  // the selection outlines its whole word

  Views views_;
  model::Stage* stage_ = nullptr;
  std::string hint_;
  Ref<LetterBoard> clickLetterBoard_;
  Ref<LetterBoard> bottomLetterBoard_;
  bool showGaroHint_ = false;
  bool isTutorial_ = false;
  int selectedWord_ = -1;
  std::string idleMessage_;       // the idle line as the scene wrote it
  model::PurchaseGate boomGate_;  // a boom stays one boom while its cells vanish
};

}  // namespace wb
