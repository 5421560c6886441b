#include "play/HintController.h"

#include "audio/SoundMgr.h"
#include "board/BoardGenerator.h"
#include "board/BoardPressChecker.h"
#include "persistence/StageController.h"
#include "pieces/PuzzlePiece.h"
#include "model/StageRules.h"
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
  isTutorial_ = game && game->Stages() && game->Stages()->ActiveStage() == 0;
  for (Text* price : views_.priceTexts) price->SetText(isTutorial_ ? "무료" : std::to_string(HINT_COST));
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

bool HintController::IsCompletedLetterBoard(int x, int y) const { return stage_ && model::CellComplete(*stage_, {x, y}); }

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
bool HintController::GaroCompleteCheck(LetterBoard& cell) const { return OthersComplete(cell, model::Direction::Across); }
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
  LetterBoard* grid = views_.boardGenerator ? views_.boardGenerator->GetLetterBoard(cell.Cell->x, cell.Cell->y) : nullptr;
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

void HintController::OnCheckModeLetterBoardClick(LetterBoard& cell) {
  FlipOrStart(&cell, clickLetterBoard_);
  int answerType = 0;
  int completed = IsCompletedNeighborBoard(cell, answerType);
  if (answerType == 0) return;
  if (completed == answerType) {
    ShowHint(cell);
  } else {
    Hide();
    ShowSingleOutLine(*cell.Cell);
    SetHintButton(true);
  }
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
  ShowSingleOutLine(*cell.Cell);
  LetterBoard* selected = clickLetterBoard_.Get();
  if (selected && selected->ChangedState == LetterBoardCS::Hint) ShowHint(*selected);
  else SetHintButton(true);
  SoundMgr::Play("button1");
}

// --- showing ------------------------------------------------------------------------------------

void HintController::ShowHint(LetterBoard& cell) {
  int answerType = 0;
  IsCompletedNeighborBoard(cell, answerType);
  if (answerType == 0 || !views_.boardGenerator) return;
  int word = -1;
  if (answerType == 1) {
    showGaroHint_ = true;
    ShowButton(views_.garoButton, true);
    ShowButton(views_.seroButton, false);
    word = cell.GaroMapDataIndex;
  } else if (answerType == 2) {
    showGaroHint_ = false;
    ShowButton(views_.garoButton, false);
    ShowButton(views_.seroButton, true);
    word = cell.SeroMapDataIndex;
  } else {
    ShowButton(views_.garoButton, true);
    ShowButton(views_.seroButton, true);
    word = showGaroHint_ ? cell.GaroMapDataIndex : cell.SeroMapDataIndex;
  }
  if (word < 0 || word >= static_cast<int>(views_.boardGenerator->MapDatas().size())) return;
  Show(views_.boardGenerator->GetMapData(word).ask);
  if (Mode() == GameMode::Check) ShowCompriseOutLine(cell);
  SetHintButton(false);
  SetButtonAlpha(views_.garoButton, showGaroHint_ ? 1.f : OTHER_DIRECTION_ALPHA);
  SetButtonAlpha(views_.seroButton, showGaroHint_ ? OTHER_DIRECTION_ALPHA : 1.f);
}

void HintController::Show(const std::string& str) {
  hint_ = str;
  if (Text* text = views_.hintText) {
    text->SetText(Utility::LetterWrapText(*text, str));
    if (UiRect* content = views_.scrollRectContent) {
      content->SetSize({content->Width(), text->PreferredHeight() + CONTENT_EXTRA_HEIGHT});
      content->anchoredPosition = {0, 0};
    }
  }
  if (Text* big = views_.bigText) big->SetText(Utility::LetterWrapText(*big, hint_));
  if (views_.scrollRectContent) views_.scrollRectContent->Object().SetActive(true);
  if (views_.bigTextPressChecker) views_.bigTextPressChecker->Object().SetActive(true);
  ShowObject(views_.idleText, false);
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
  int answerType = 0;
  IsCompletedNeighborBoard(*cell, answerType);
  if (answerType & (garo ? 1 : 2)) {
    showGaroHint_ = garo;
    ShowHint(*cell);
  }
}

bool HintController::Pay() {
  if (isTutorial_) return true;
  PlayRoot* game = PlayRoot::Get();
  if (!game || game->Coin() < HINT_COST) {
    Toast::Show(NOT_ENOUGH_COINS);
    return false;
  }
  game->AddCoin(-HINT_COST);
  return true;
}

void HintController::OnHintButtonClick() {
  LetterBoard* cell = clickLetterBoard_.Get();
  if (!cell) return;
  OnUseMeanHint.Invoke();
  if (!Pay()) return;
  if (Mode() == GameMode::NonCheck) {
    cell->SetShouldFit();
    if (LetterBoard* bottom = bottomLetterBoard_.Get()) {
      int index = 0;
      if (bottom->GetFittedLetterBoard(index)) {
        // The mark goes with the block: it is kept in the block's placement record.
        FittedBlock* piece = bottom->FittedPuzzlePiece();
        if (piece && stage_ && piece->BlockIndex() >= 0 && piece->BlockIndex() < static_cast<int>(stage_->blocks.size())) {
          auto& marks = stage_->blocks[static_cast<std::size_t>(piece->BlockIndex())].fit.boardStates;
          if (index < static_cast<int>(marks.size())) marks[static_cast<std::size_t>(index)] = LetterBoardCS::Hint;
        }
      }
      bottom->CopySprite(*cell);
    }
  } else if (LetterBoard* grid = views_.boardGenerator ? views_.boardGenerator->GetLetterBoard(cell->Cell->x, cell->Cell->y)
                                                       : nullptr) {
    for (LetterBoard* c : GetGaroNeighborBoard(*grid)) MarkHint(*c);
    for (LetterBoard* c : GetSeroNeighborBoard(*grid)) MarkHint(*c);
  }
  ShowHint(*cell);
  SetHintButton(false);
  SoundMgr::Play("button1");
  SoundMgr::Play("meanHint");
}

void HintController::MarkHint(LetterBoard& gridCell) {
  gridCell.SetShouldFit();
  if (stage_) stage_->At({gridCell.Cell->x, gridCell.Cell->y}).mark = LetterBoardCS::Hint;
}

void HintController::OnBoomHintClick() {
  SoundMgr::Play("button1");
  if (!views_.boardGenerator || !stage_) return;
  if (static_cast<int>(model::FreeCells(*stage_).size()) < BOOM_SIZE) {
    Toast::Show(NO_HINT_LEFT);
    return;
  }
  OnUseBoomHint.Invoke();
  if (!Pay()) return;
  SoundMgr::Play("boomHint");
  const std::vector<Index> cells = model::BombCells(*stage_, Random::Range);
  *stage_ = model::Hide(std::move(*stage_), cells);
  for (const Index& at : cells)
    if (LetterBoard* cell = views_.boardGenerator->GetLetterBoard(at.x, at.y)) cell->PlayHideAnimation(BOOM_HIDE_SECONDS);
}

}  // namespace wb
