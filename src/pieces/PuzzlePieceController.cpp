// The tray side of the controller: setting a stage's blocks up, the tray layout and the
// binding of blocks to board cells. The play itself is in PuzzlePieceDrag.cpp.
#include "pieces/PuzzlePieceController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "audio/SoundMgr.h"
#include "content/PieceDocumentReader.h"
#include "model/StageRules.h"
#include "model/StageSnapshot.h"
#include "persistence/StageController.h"
#include "pieces/TrayGeometry.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace wb {

void PuzzlePieceController::SetViews(Views views) { views_ = std::move(views); }

bool PuzzlePieceController::SetUp(std::function<void()> completedAction, std::shared_ptr<SaveData> saveData,
                                  model::Stage* stage, const StageController& stages) {
  TextResource document = stages.GetActivePuzzleData();
  std::vector<PuzzlePieceData> pieces = PieceDocumentReader::Read(document.text, document.name);
  return SetUpWithPieces(std::move(completedAction), std::move(saveData), pieces, stage);
}

bool PuzzlePieceController::SetUpWithPieces(std::function<void()> completedAction, std::shared_ptr<SaveData> saveData,
                                            const std::vector<PuzzlePieceData>& pieces, model::Stage* stage) {
  Rewind();
  onCompleted_ = std::move(completedAction);
  saveData_ = std::move(saveData);
  if (!saveData_) saveData_ = std::make_shared<SaveData>();
  stage_ = stage ? stage : &ownStage_;
  BoardGenerator* board = views_.boardGenerator;
  const int n = static_cast<int>(pieces.size());

  for (const auto& piece : pieces)
    for (const auto& cell : piece.cellDatas)
      if (LetterBoard* b = board ? board->GetLetterBoard(cell->x, cell->y) : nullptr) {
        b->BoardState = LetterBoard::State::None;
        b->SetLetter("");
      }

  // The stage as the snapshot left it: places and marks that do not fit the documents are
  // logged and start afresh (the blocks in the tray), rather than pointing at cells that are
  // not theirs.
  std::vector<std::string> warnings;
  const std::vector<MapData> noWords;
  *stage_ = model::FromSnapshot(model::MakeStage(board ? board->MapDatas() : noWords, pieces, saveData_->gameMode),
                                *saveData_, &warnings);
  for (const std::string& warning : warnings) Log::Warning(warning);
  KeepSnapshotRecords();

  UiRect* trayContent = views_.scrollRect ? views_.scrollRect->Content() : nullptr;
  // The cells as large as the tray's height allows for the tallest block of the stage (all of
  // them, so the size stays while blocks come and go).
  int tallest = 0;
  for (const model::Block& b : stage_->blocks) tallest = std::max(tallest, model::HomeRect(b).Height());
  const float trayHeight = views_.scrollRect ? views_.scrollRect->Viewport()->Height() : 0;
  trayCell_ = trayHeight > 0 ? tray::CellSize(trayHeight, tallest, TRAY_MARGIN, PUZZLE_BASIC_SIZE, LARGEST_TRAY_CELL)
                             : PUZZLE_BASIC_SIZE;
  // The blocks' row, as tall as the tallest block and its margins: the tray's top part.
  if (trayContent && trayHeight > 0)
    trayContent->SetSize({trayContent->Width(), std::min(trayHeight, tallest * trayCell_ + 2 * TRAY_MARGIN)});
  for (int i = 0; i < n; ++i) {
    const PuzzleFitData& r = stage_->blocks[static_cast<std::size_t>(i)].fit;
    bool fitted = r.IsFitted();
    UiRect* parent = fitted ? views_.fittedPuzzleParent : trayContent;
    if (!parent || !views_.puzzlePiecePrefab) continue;
    SceneObject& made = GetScene().Instantiate(views_.puzzlePiecePrefab, parent->Object());
    PuzzlePiece* block = made.GetComponent<PuzzlePiece>();
    if (!block) continue;
    block->SetUp(pieces[static_cast<std::size_t>(i)], stage_, i);
    SetPuzzlePieceMapData(*block);
    for (LetterBoard* cell : block->GetLetterBoards()) cell->SetSprite(LetterBoard::SpriteKind::PuzzlePiece);
    if (fitted) {
      block->SetSize(views_.boardGenerator->CellSize(), views_.boardGenerator->CellSize(), false, nullptr);
      if (board) block->Rect().SetWorldPosition(board->GetCenterPosition(CalculateIndexRect(r)));
      SetFitPuzzlePiece(*block);
      fitPuzzlePieces_.push_back(block);
      for (const Index& at : r.boardIndices)
        if (LetterBoard* b = board->GetLetterBoard(at.x, at.y)) b->SetSprite(LetterBoard::SpriteKind::PuzzlePiece);
    } else {
      block->SetSize(trayCell_, trayCell_, false, nullptr);
      notFitPuzzlePieces_.push_back(block);
    }
    block->SetUpPuzzleState();
  }

  SetContentSize();
  if (auto* tray = views_.scrollRect) {
    tray->SetHorizontalNormalizedPosition(0);
    tray->OnPointerDownAction = [this](const PointerEvent& e) { OnScrollRectDown(e); };
    tray->OnPointerUpAction = [this](const PointerEvent& e) { OnScrollRectUp(e); };
    tray->OnDragAction = [this](const PointerEvent& e) { OnScrollRectDrag(e); };
    touchChangeDeltaY_ = LIFT_DISTANCE * tray->Rect().WorldScale().y;
  }
  if (auto* checker = views_.boardPressChecker) {
    checker->OnPointerDownAction = [this](const PointerEvent& e, LetterBoard* cell) { OnBoardPointerDown(e, cell); };
    checker->OnPointerUpAction = [this](const PointerEvent& e) { OnBoardPointerUp(e); };
    checker->OnPointerDragAction = [this](const PointerEvent& e) { OnBoardDrag(e); };
  }
  MovePuzzlePieces(false, -1);
  return true;
}

void PuzzlePieceController::KeepSnapshotRecords() {
  if (!saveData_ || !stage_) return;
  auto& records = saveData_->puzzleFitDatas.emplace();
  records.reserve(stage_->blocks.size());
  for (const model::Block& block : stage_->blocks) records.push_back(block.fit);
}

void PuzzlePieceController::ApplyMove(model::Stage next) {
  if (!stage_) return;
  *stage_ = std::move(next);
  KeepSnapshotRecords();
  OnStageChanged.Invoke();
}

bool PuzzlePieceController::UndoLastMove() {
  if (!Playing() || !model::CanUndo(*stage_)) return false;
  if (TouchPuzzleState != PuzzleState::None || Gliding() || currentTouchEventData_ || touchingBlock_) return false;
  const model::Stage before = *stage_;
  ApplyMove(model::Undo(*stage_));
  bool moved = false;
  for (std::size_t i = 0; i < before.blocks.size(); ++i) {
    const auto& was = before.blocks[i].fit.boardIndices;
    if (was == stage_->blocks[i].fit.boardIndices) continue;
    if (PuzzlePiece* block = BlockView(static_cast<int>(i))) ShowPlace(*block, was);
    moved = true;
  }
  if (moved) SoundMgr::Play("blockFit");
  if (CompleteCheck() && onCompleted_) onCompleted_();
  return moved;
}

PuzzlePiece* PuzzlePieceController::BlockView(int blockIndex) const {
  for (const auto* list : {&notFitPuzzlePieces_, &fitPuzzlePieces_})
    for (PuzzlePiece* block : *list)
      if (block->BlockIndex() == blockIndex) return block;
  return nullptr;
}

void PuzzlePieceController::ShowPlace(PuzzlePiece& block, const std::vector<Index>& before) {
  BoardGenerator* board = views_.boardGenerator;
  if (!board) return;
  for (const Index& at : before)
    if (LetterBoard* b = board->GetLetterBoard(at.x, at.y); b && b->FittedPuzzlePiece() == &block) {
      b->SetFittedPuzzlePiece(nullptr);
      b->SetLetter("");
      b->SetSprite(LetterBoard::SpriteKind::Normal);
    }
  fitPuzzlePieces_.erase(std::remove(fitPuzzlePieces_.begin(), fitPuzzlePieces_.end(), &block), fitPuzzlePieces_.end());
  const int inTray = IndexInTray(&block);
  const PuzzleFitData& now = *block.GetPuzzleFitData();
  if (now.IsFitted()) {
    if (inTray != -1) notFitPuzzlePieces_.erase(notFitPuzzlePieces_.begin() + inTray);
    block.StopMoveTween();
    if (views_.fittedPuzzleParent) block.Object().SetParent(views_.fittedPuzzleParent->Object(), true);
    block.SetSize(board->CellSize(), board->CellSize(), false, nullptr);
    block.Rect().SetWorldPosition(board->GetCenterPosition(CalculateIndexRect(now)));
    SetFitPuzzlePiece(block);
    block.Object().SetActive(false);  // its letters show in the board's cells, as after a drop
    fitPuzzlePieces_.push_back(&block);
  } else if (inTray == -1) {
    block.Object().SetActive(true);  // a placed block is hidden behind the board's cells
    // Back in the tray among the others in the piece document's order.
    auto slot = std::find_if(notFitPuzzlePieces_.begin(), notFitPuzzlePieces_.end(),
                             [&](PuzzlePiece* b) { return b->BlockIndex() > block.BlockIndex(); });
    const int i = static_cast<int>(slot - notFitPuzzlePieces_.begin());
    notFitPuzzlePieces_.insert(slot, &block);
    if (UiRect* content = views_.scrollRect ? views_.scrollRect->Content() : nullptr)
      block.Object().SetParent(content->Object(), true);
    block.SetSize(trayCell_, trayCell_, false, nullptr);
    block.Rect().anchoredPosition = {GetPuzzleLeftPos(i), 0};
  }
  SetContentSize();
  MovePuzzlePieces(true, -1);
}

GameMode PuzzlePieceController::Mode() const { return stage_ ? stage_->mode : GameMode::Check; }
bool PuzzlePieceController::Playing() const { return stage_ && stage_->state == GameState::Play; }

void PuzzlePieceController::Rewind() {
  // A glide in flight ends here: its block goes with the others and nothing acts on it later.
  glide_.Stop();
  StopFlash();
  pendingLift_.Cancel();
  if (PuzzlePiece* gliding = glidingBlock_.Get()) gliding->Object().Destroy();
  if (PuzzlePiece* held = touchingBlock_.Get()) held->Object().Destroy();
  glidingBlock_.Reset();
  while (!notFitPuzzlePieces_.empty()) {
    notFitPuzzlePieces_.back()->Object().Destroy();
    notFitPuzzlePieces_.pop_back();
  }
  while (!fitPuzzlePieces_.empty()) {
    fitPuzzlePieces_.back()->Object().Destroy();
    fitPuzzlePieces_.pop_back();
  }
  highlightLetterBoards_.clear();
  currentTouchEventData_.reset();
  touchingBlock_.Reset();
  boardPointerDownLetterBoard_.Reset();
  TouchPuzzleState = PuzzleState::None;
  OnScrollRect();
}

void PuzzlePieceController::SetPuzzlePieceMapData(PuzzlePiece& block) {
  if (!views_.boardGenerator) return;
  for (LetterBoard* cell : block.GetLetterBoards())
    if (LetterBoard* b = views_.boardGenerator->GetLetterBoard(cell->Cell->x, cell->Cell->y)) {
      cell->GaroMapDataIndex = b->GaroMapDataIndex;
      cell->SeroMapDataIndex = b->SeroMapDataIndex;
    }
}

float PuzzlePieceController::GetPuzzleLeftPos(int index) const {
  float x = LEFT_PADDING;
  for (int j = 0; j < index && j < static_cast<int>(notFitPuzzlePieces_.size()); ++j)
    x += notFitPuzzlePieces_[j]->WidthInCells() * trayCell_ + SPACING;
  return x;
}

void PuzzlePieceController::MovePuzzlePieces(bool animation, int continueIndex) {
  float x = LEFT_PADDING;
  for (int j = 0; j < static_cast<int>(notFitPuzzlePieces_.size()); ++j) {
    PuzzlePiece* block = notFitPuzzlePieces_[j];
    if (j != continueIndex) {
      if (animation) block->Move(x);
      else block->SetAnchoredPosition(x);
    }
    x += block->WidthInCells() * trayCell_ + SPACING;
  }
}

void PuzzlePieceController::SetContentSize() {
  UiRect* content = views_.scrollRect ? views_.scrollRect->Content() : nullptr;
  if (!content) return;
  float width = std::max(BASIC_WIDTH, GetPuzzleLeftPos(static_cast<int>(notFitPuzzlePieces_.size())) + RIGHT_PADDING);
  content->SetSize({width, content->Height()});
}

int PuzzlePieceController::CenterIndexInNotFitBoards() const {
  if (notFitPuzzlePieces_.empty() || !views_.scrollRect || !views_.scrollRect->Content()) return 0;
  float c = std::fabs(views_.scrollRect->Content()->anchoredPosition.x) + views_.scrollRect->Viewport()->Width() / 2;
  float x = LEFT_PADDING;
  int count = 0;
  for (PuzzlePiece* block : notFitPuzzlePieces_) {
    x += block->WidthInCells() * trayCell_ + SPACING;
    ++count;
    if (x >= c) break;
  }
  return std::min(count, static_cast<int>(notFitPuzzlePieces_.size()));
}

IndexRect PuzzlePieceController::CalculateIndexRect(const PuzzleFitData& r) {
  IndexRect rect(INT_MAX, 0, INT_MAX, 0);
  for (const Index& at : r.boardIndices) {
    rect.xMin = std::min(rect.xMin, at.x);
    rect.yMin = std::min(rect.yMin, at.y);
    rect.xMax = std::max(rect.xMax, at.x);
    rect.yMax = std::max(rect.yMax, at.y);
  }
  return rect;
}

void PuzzlePieceController::SetFitPuzzlePiece(PuzzlePiece& block) {
  const auto& cells = block.GetLetterBoards();
  const auto& at = block.GetPuzzleFitData()->boardIndices;
  for (size_t k = 0; k < cells.size() && k < at.size(); ++k) {
    LetterBoard* b = views_.boardGenerator ? views_.boardGenerator->GetLetterBoard(at[k].x, at[k].y) : nullptr;
    if (!b) continue;
    b->SetFittedPuzzlePiece(&block);
    b->SetLetter(cells[k]->Cell->letter);
    bool keepHintLook = Mode() == GameMode::Check && b->ChangedState == LetterBoardCS::Hint;
    if (!keepHintLook) b->CopySprite(*cells[k]);
  }
  if (PuzzlePiece* held = touchingBlock_.Get()) held->Object().SetActive(false);
}

void PuzzlePieceController::SetNotFitPuzzlePiece(PuzzlePiece& block) {
  for (const Index& at : block.GetPuzzleFitData()->boardIndices) {
    LetterBoard* b = views_.boardGenerator ? views_.boardGenerator->GetLetterBoard(at.x, at.y) : nullptr;
    if (!b) continue;
    b->SetFittedPuzzlePiece(nullptr);
    b->SetLetter("");
    b->SetSprite(LetterBoard::SpriteKind::Normal);
  }
  if (PuzzlePiece* held = touchingBlock_.Get()) held->Object().SetActive(true);
}

void PuzzlePieceController::OnScrollRect() {
  if (auto* tray = views_.scrollRect) {
    tray->isScrollable = true;
    if (auto* group = tray->Group()) group->SetInteractable(true);
  }
}

void PuzzlePieceController::OffScrollRect() {
  if (auto* tray = views_.scrollRect) {
    tray->isScrollable = false;
    tray->StopMovement();
    if (auto* group = tray->Group()) group->SetInteractable(false);
  }
}

void PuzzlePieceController::OnDestroy() {
  glide_.Stop();
  pendingLift_.Cancel();
}

}  // namespace wb
