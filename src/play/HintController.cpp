#include "play/HintController.h"

#include "audio/SoundMgr.h"
#include "board/BoardGenerator.h"
#include "board/BoardPressChecker.h"
#include "model/StageRules.h"
#include "persistence/DailyController.h"
#include "persistence/StageController.h"
#include "pieces/PuzzlePiece.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/FrameClock.h"
#include "platform/InputGroup.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Toast.h"
#include "play/PlayRoot.h"
#include "ui/ExpansionMethod.h"
#include "ui/PressChecker.h"
#include "ui/Utility.h"

namespace wb {
namespace {
const char* const NOT_ENOUGH_COINS = "코인이 부족해요";
const char* const NO_HINT_LEFT = "줄 수 있는 힌트가 없어요";

void ShowObject(SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void ShowButton(Button* button, bool shown) {
  if (button) button->Object().SetActive(shown);
}
// The shown word's direction button is drawn whole and the other faded, label included, so the
// choice reads at a glance.
void SetButtonAlpha(Button* button, float a) {
  if (!button) return;
  if (auto* image = button->Object().GetComponent<Image>()) ExpansionMethod::SetAlpha(*image, a);
  if (auto* group = button->Object().GetComponent<InputGroup>()) group->SetAlpha(a);
}
}  // namespace

void HintController::Initialize() {
  if (auto* press = views_.bigTextPressChecker) {
    press->OnPointerDown().Add([this] { ShowBigHint(); });
    press->OnPointerUp().Add([this] { HideBigHint(); });
  }
  if (views_.hintButton) views_.hintButton->AddListener([this] { OnHintButtonClick(); });
  if (views_.garoButton) views_.garoButton->AddListener([this] { OnGaroButtonClick(); });
  if (views_.seroButton) views_.seroButton->AddListener([this] { OnSeroButtonClick(); });
  HideBigHint();
}

void HintController::Rewind() {
  Hide();
  PlayRoot* game = PlayRoot::Get();
  // The first stage's hints are free; a stage of the day played in its place is not the first.
  const bool day = game && game->Daily() && game->Daily()->Active();
  isTutorial_ = !day && game && game->Stages() && game->Stages()->ActiveStage() == 0;
  for (Text* price : views_.priceTexts) price->SetText(isTutorial_ ? "무료" : std::to_string(HINT_COST));
  boomGate_.Reset();
}

// --- cells and runs ----------------------------------------------------------------------------

bool HintController::ValidIndexCheck(int x, int y) const {
  if (x < 0 || x >= BoardGenerator::MAP_WIDTH || y < 0 || y >= BoardGenerator::MAP_HEIGHT) return false;
  LetterBoard* cell = views_.boardGenerator ? views_.boardGenerator->GetLetterBoard(x, y) : nullptr;
  return cell && cell->BoardState != LetterBoard::State::Unused;
}

bool HintController::IsCompletedLetterBoard(const LetterBoard& board) const {
  if (board.BoardState == LetterBoard::State::StartCompleted || board.ChangedState == LetterBoardCS::Hint) return true;
  FittedBlock* piece = board.FittedPuzzlePiece();
  return piece && piece->IsRightFit();
}

bool HintController::IsCompletedLetterBoard(int x, int y) const {
  return stage_ && model::CellComplete(*stage_, {x, y});
}

std::vector<LetterBoard*> HintController::Run(LetterBoard& cell, int dx, int dy) const {
  std::vector<LetterBoard*> run{&cell};
  const int x = cell.Cell->x, y = cell.Cell->y;
  for (int k = 1; ValidIndexCheck(x - k * dx, y - k * dy); ++k)
    run.push_back(views_.boardGenerator->GetLetterBoard(x - k * dx, y - k * dy));
  for (int k = 1; ValidIndexCheck(x + k * dx, y + k * dy); ++k)
    run.push_back(views_.boardGenerator->GetLetterBoard(x + k * dx, y + k * dy));
  return run;
}

std::vector<LetterBoard*> HintController::GetGaroNeighborBoard(LetterBoard& cell) const { return Run(cell, 1, 0); }
std::vector<LetterBoard*> HintController::GetSeroNeighborBoard(LetterBoard& cell) const { return Run(cell, 0, 1); }

// The cell itself is left out: the tapped cell was judged already, and in the non-check
// mode it is a block's cell standing for the word where it belongs.
bool HintController::GaroCompleteCheck(LetterBoard& cell) const {
  return OthersComplete(cell, model::Direction::Across);
}
bool HintController::SeroCompleteCheck(LetterBoard& cell) const { return OthersComplete(cell, model::Direction::Down); }

bool HintController::OthersComplete(const LetterBoard& cell, model::Direction direction) const {
  if (!stage_) return false;
  const auto run = model::WordRun(*stage_, {cell.Cell->x, cell.Cell->y}, direction);
  for (size_t k = 1; k < run.size(); ++k)
    if (!IsCompletedLetterBoard(run[k].x, run[k].y)) return false;
  return true;
}

int HintController::IsCompletedNeighborBoard(const LetterBoard& cell, int& answerType) const {
  answerType = (cell.GaroMapDataIndex != -1 ? 1 : 0) + (cell.SeroMapDataIndex != -1 ? 2 : 0);
  if (!IsCompletedLetterBoard(cell)) return 0;
  // The runs are read on the grid at the cell's answer position (a block cell in the
  // non-check mode stands for the word where it belongs).
  LetterBoard* grid =
      views_.boardGenerator ? views_.boardGenerator->GetLetterBoard(cell.Cell->x, cell.Cell->y) : nullptr;
  if (!grid) return 0;
  int result = 0;
  if (cell.GaroMapDataIndex != -1 && GaroCompleteCheck(*grid)) result |= 1;
  if (cell.SeroMapDataIndex != -1 && SeroCompleteCheck(*grid)) result |= 2;
  return result;
}

// --- taps ----------------------------------------------------------------------------------------

void HintController::FlipOrStart(LetterBoard* cell, Ref<LetterBoard>& selected) {
  showGaroHint_ = selected.Get() == cell ? !showGaroHint_ : true;
  selected = cell->Handle<LetterBoard>();
}

std::string HintController::LockedClueText(bool across) {
  return std::string(across ? "가로" : "세로") + " 낱말이에요. 뜻 보기로 뜻을 알 수 있어요.";
}

int HintController::ChosenWord(const LetterBoard& cell) {
  if (cell.GaroMapDataIndex == -1) showGaroHint_ = false;
  if (cell.SeroMapDataIndex == -1) showGaroHint_ = true;
  return showGaroHint_ ? cell.GaroMapDataIndex : cell.SeroMapDataIndex;
}

void HintController::OnCheckModeLetterBoardClick(LetterBoard& cell) {
  if (cell.GaroMapDataIndex == -1 && cell.SeroMapDataIndex == -1) return;
  FlipOrStart(&cell, clickLetterBoard_);
  SelectWord(cell, true);
  SoundMgr::Play("button1");
}

void HintController::OnUnCheckModeLetterBoardClick(LetterBoard& cell) {
  Hide();
  if (cell.BoardState == LetterBoard::State::StartCompleted) {
    FlipOrStart(&cell, clickLetterBoard_);
    bottomLetterBoard_.Reset();
  } else {
    if (!cell.HasFittedPuzzlePiece()) return;
    int index = 0;
    LetterBoard* blockCell = cell.GetFittedLetterBoard(index);
    if (!blockCell) return;
    FlipOrStart(&cell, bottomLetterBoard_);
    clickLetterBoard_ = blockCell->Handle<LetterBoard>();
  }
  LetterBoard* selected = clickLetterBoard_.Get();
  if (!selected || (selected->GaroMapDataIndex == -1 && selected->SeroMapDataIndex == -1)) return;
  // A block cell stands for the word where the block belongs, which may be elsewhere: drawing
  // that word on the board would show where the block goes, so only the tapped cell is framed.
  SelectWord(*selected, !bottomLetterBoard_);
  if (bottomLetterBoard_) ShowSingleOutLine(*cell.Cell);
  SoundMgr::Play("button1");
}

// --- showing ------------------------------------------------------------------------------------

bool HintController::WordKnown(int word) const { return stage_ && model::MeaningKnown(*stage_, word); }

void HintController::SelectWord(LetterBoard& cell, bool outlineWord) {
  outlineWord_ = outlineWord;
  selectedWord_ = ChosenWord(cell);
  if (WordKnown(selectedWord_)) {
    ShowHint(cell);
    return;
  }
  Hide();
  ShowDirectionButtons(cell);
  if (outlineWord) ShowCompriseOutLine(cell);
  ShowLockedClue();
  SetHintButton(true);
}

void HintController::ShowDirectionButtons(const LetterBoard& cell) {
  ShowButton(views_.garoButton, cell.GaroMapDataIndex != -1);
  ShowButton(views_.seroButton, cell.SeroMapDataIndex != -1);
  SetButtonAlpha(views_.garoButton, showGaroHint_ ? 1.f : OTHER_DIRECTION_ALPHA);
  SetButtonAlpha(views_.seroButton, showGaroHint_ ? OTHER_DIRECTION_ALPHA : 1.f);
}

void HintController::ShowLockedClue() {
  if (!views_.idleText) return;
  if (Text* line = views_.idleText->GetComponent<Text>()) line->SetText(LockedClueText(showGaroHint_));
  ShowObject(views_.idleText, true);
}

void HintController::ShowHint(LetterBoard& cell) {
  if (!views_.boardGenerator) return;
  const int word = ChosenWord(cell);
  if (word < 0 || word >= static_cast<int>(views_.boardGenerator->MapDatas().size())) return;
  selectedWord_ = word;
  Show(views_.boardGenerator->GetMapData(word).ask);
  ShowDirectionButtons(cell);
  if (outlineWord_) ShowCompriseOutLine(cell);
  SetHintButton(false);
}

void HintController::Show(const std::string& str) {
  hint_ = str;
  if (Text* text = views_.hintText) {
    FitClue(*text, str);
    if (UiRect* content = views_.scrollRectContent) {
      content->SetSize({content->Width(), text->PreferredHeight() + CONTENT_EXTRA_HEIGHT});
      content->anchoredPosition = {0, 0};
    }
  }
  if (Text* big = views_.bigText) big->SetText(Utility::WordWrapText(*big, hint_));
  if (views_.scrollRectContent) views_.scrollRectContent->Object().SetActive(true);
  if (views_.bigTextPressChecker) views_.bigTextPressChecker->Object().SetActive(true);
  ShowObject(views_.idleText, false);
}

void HintController::FitClue(Text& text, const std::string& clue) {
  SceneObject* view = views_.scrollRectContent ? views_.scrollRectContent->Object().Parent() : nullptr;
  // The clue starts half the extra height below the panel's top; a half line cut at its foot
  // reads as a fault, not as more to scroll to.
  const float room = view ? view->Rect().Height() - CONTENT_EXTRA_HEIGHT / 2 : 0;
  for (float size = clueFontSize_; view && size >= CLUE_MIN_FONT; size -= 2) {
    text.SetFontSize(size);
    text.SetText(Utility::WordWrapText(text, clue));
    if (text.PreferredHeight() <= room) return;
  }
  if (clueFontSize_ > 0) text.SetFontSize(clueFontSize_);
  text.SetText(Utility::WordWrapText(text, clue));
}

void HintController::Hide() {
  hint_.clear();
  if (views_.hintText) views_.hintText->SetText("");
  if (views_.letterBoardOutline) views_.letterBoardOutline->Hide();
  SetHintButton(false);
  if (views_.scrollRectContent) views_.scrollRectContent->Object().SetActive(false);
  ShowButton(views_.garoButton, false);
  ShowButton(views_.seroButton, false);
  if (views_.bigTextPressChecker) views_.bigTextPressChecker->Object().SetActive(false);
  if (views_.idleText)
    if (Text* line = views_.idleText->GetComponent<Text>()) {
      if (idleMessage_.empty()) idleMessage_ = line->Value();
      line->SetText(idleMessage_);
    }
  ShowObject(views_.idleText, true);
}

void HintController::ShowSingleOutLine(const CellData& cell) {
  if (!views_.letterBoardOutline) return;
  views_.letterBoardOutline->Show();
  views_.letterBoardOutline->SetRect(IndexRect(cell.x, cell.x, cell.y, cell.y));
}

void HintController::ShowCompriseOutLine(const LetterBoard& cell) {
  if (!views_.letterBoardOutline || !views_.boardGenerator) return;
  IndexRect r = views_.boardGenerator->GetLetterBoardNeighbor(cell.Cell->x, cell.Cell->y);
  IndexRect shown = showGaroHint_ ? IndexRect(r.xMin, r.xMax, cell.Cell->y, cell.Cell->y)
                                  : IndexRect(cell.Cell->x, cell.Cell->x, r.yMin, r.yMax);
  views_.letterBoardOutline->Show();
  views_.letterBoardOutline->SetRect(shown);
}

void HintController::ShowBigHint() { ShowObject(views_.bigTextArea, true); }
void HintController::HideBigHint() { ShowObject(views_.bigTextArea, false); }

void HintController::SetHintButton(bool usable) {
  if (views_.hintButton) views_.hintButton->SetInteractable(usable);
}

// --- the buttons ---------------------------------------------------------------------------------

void HintController::OnGaroButtonClick() { OnDirectionButtonClick(true); }
void HintController::OnSeroButtonClick() { OnDirectionButtonClick(false); }

void HintController::OnDirectionButtonClick(bool garo) {
  LetterBoard* cell = clickLetterBoard_.Get();
  if (!cell) return;
  SoundMgr::Play("button1");
  if ((garo ? cell->GaroMapDataIndex : cell->SeroMapDataIndex) == -1) return;
  showGaroHint_ = garo;
  const bool framedCell = !outlineWord_;
  SelectWord(*cell, outlineWord_);
  if (framedCell)
    if (LetterBoard* bottom = bottomLetterBoard_.Get()) ShowSingleOutLine(*bottom->Cell);
}

bool HintController::Pay() {
  if (isTutorial_) return true;
  PlayRoot* game = PlayRoot::Get();
  if (!game || game->Coin() < HINT_COST) {
    Toast::Show(NOT_ENOUGH_COINS);
    if (game) game->OpenPopup(PlayRoot::PlayPopup::Coins, {}, nullptr);
    return false;
  }
  game->AddCoin(-HINT_COST);
  return true;
}

void HintController::OnHintButtonClick() {
  LetterBoard* cell = clickLetterBoard_.Get();
  if (!cell || !stage_) return;
  OnUseMeanHint.Invoke();
  if (!Pay()) return;
  const int word = ChosenWord(*cell);
  if (Mode() == GameMode::NonCheck) {
    // The meaning is the word's, not the tapped cell's: every block cell that belongs in it
    // keeps the mark, wherever its block lies, and the mark is saved with the block.
    *stage_ = model::BuyMeaning(std::move(*stage_), word);
    ShowBlockMarks();
  } else if (LetterBoard* grid = views_.boardGenerator
                                     ? views_.boardGenerator->GetLetterBoard(cell->Cell->x, cell->Cell->y)
                                     : nullptr) {
    for (LetterBoard* c : GetGaroNeighborBoard(*grid)) MarkHint(*c);
    for (LetterBoard* c : GetSeroNeighborBoard(*grid)) MarkHint(*c);
  }
  const bool framedCell = !outlineWord_;
  ShowHint(*cell);
  if (framedCell)
    if (LetterBoard* bottom = bottomLetterBoard_.Get()) ShowSingleOutLine(*bottom->Cell);
  SetHintButton(false);
  SoundMgr::Play("button1");
  SoundMgr::Play("meanHint");
}

void HintController::ShowBlockMarks() {
  if (!stage_) return;
  if (views_.boardGenerator)
    for (const model::Word& word : stage_->words)
      for (const Index& at : word.cells)
        if (LetterBoard* cell = views_.boardGenerator->GetLetterBoard(at.x, at.y);
            cell && stage_->At(at).mark == LetterBoardCS::Hint && cell->ChangedState != LetterBoardCS::Hint)
          cell->SetShouldFit();
  PuzzlePieceController* blocks = views_.puzzlePieceController;
  if (!blocks) return;
  for (std::size_t b = 0; b < stage_->blocks.size(); ++b) {
    const PuzzleFitData& fit = stage_->blocks[b].fit;
    PuzzlePiece* view = blocks->BlockView(static_cast<int>(b));
    if (!view) continue;
    const auto& cells = view->GetLetterBoards();
    for (std::size_t k = 0; k < fit.boardStates.size() && k < cells.size(); ++k) {
      if (fit.boardStates[k] != LetterBoardCS::Hint || cells[k]->ChangedState == LetterBoardCS::Hint) continue;
      cells[k]->SetShouldFit();
      // A block on the board is drawn by the grid cells under it.
      if (fit.IsFitted() && k < fit.boardIndices.size() && views_.boardGenerator)
        if (LetterBoard* under = views_.boardGenerator->GetLetterBoard(fit.boardIndices[k].x, fit.boardIndices[k].y))
          under->CopySprite(*cells[k]);
    }
  }
}

void HintController::MarkHint(LetterBoard& gridCell) {
  gridCell.SetShouldFit();
  if (stage_) stage_->At({gridCell.Cell->x, gridCell.Cell->y}).mark = LetterBoardCS::Hint;
}

void HintController::OnBoomHintClick() {
  SoundMgr::Play("button1");
  if (!views_.boardGenerator || !stage_) return;
  // Taps while the last boom's cells vanish are that boom: the player saw one happen.
  if (boomGate_.Busy(FrameClock::Time())) return;
  if (static_cast<int>(model::FreeCells(*stage_).size()) < BOOM_SIZE) {
    Toast::Show(NO_HINT_LEFT);
    return;
  }
  OnUseBoomHint.Invoke();
  if (!Pay()) return;
  boomGate_.Bought(FrameClock::Time(), BOOM_HIDE_SECONDS);
  SoundMgr::Play("boomHint");
  const std::vector<Index> cells = model::BombCells(*stage_, Random::Range);
  *stage_ = model::Hide(std::move(*stage_), cells);
  for (const Index& at : cells)
    if (LetterBoard* cell = views_.boardGenerator->GetLetterBoard(at.x, at.y))
      cell->PlayHideAnimation(BOOM_HIDE_SECONDS);
}

}  // namespace wb
