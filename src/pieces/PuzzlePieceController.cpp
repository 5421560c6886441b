// The tray side of the controller: setting a stage's blocks up, the tray layout and the
// binding of blocks to board cells. The play itself is in PuzzlePieceDrag.cpp.
#include "pieces/PuzzlePieceController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "content/PieceDocumentReader.h"
#include "persistence/StageController.h"
#include "play/GameController.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "play/PlayRoot.h"

namespace wb {

void PuzzlePieceController::SetViews(Views views) { views_ = std::move(views); }

bool PuzzlePieceController::SetUp(std::function<void()> completedAction, std::shared_ptr<SaveData> saveData) {
  PlayRoot* game = PlayRoot::Get();
  StageController* stages = game ? game->Stages() : nullptr;
  if (!stages) return false;
  TextResource document = stages->GetActivePuzzleData();
  std::vector<PuzzlePieceData> pieces = PieceDocumentReader::Read(document.text, document.name);
  return SetUpWithPieces(std::move(completedAction), std::move(saveData), pieces);
}

bool PuzzlePieceController::RecordsMatch(const std::vector<PuzzleFitData>& records,
                                         const std::vector<PuzzlePieceData>& pieces) {
  if (records.size() != pieces.size()) {
    Log::Warning("the saved stage has " + std::to_string(records.size()) + " block records for " +
                 std::to_string(pieces.size()) + " blocks; the blocks start in the tray");
    return false;
  }
  return true;
}

bool PuzzlePieceController::SetUpWithPieces(std::function<void()> completedAction, std::shared_ptr<SaveData> saveData,
                                            const std::vector<PuzzlePieceData>& pieces) {
  Rewind();
  onCompleted_ = std::move(completedAction);
  saveData_ = std::move(saveData);
  if (!saveData_) saveData_ = std::make_shared<SaveData>();
  BoardGenerator* board = views_.boardGenerator;
  const int n = static_cast<int>(pieces.size());

  for (const auto& piece : pieces)
    for (const auto& cell : piece.cellDatas)
      if (LetterBoard* b = board ? board->GetLetterBoard(cell->x, cell->y) : nullptr) {
        b->BoardState = LetterBoard::State::None;
        b->SetLetter("");
      }

  // Fresh records when there are none; records that do not fit the document are logged and
  // their blocks start in the tray, rather than pointing at cells that are not theirs.
  auto& records = saveData_->puzzleFitDatas;
  if (records && !RecordsMatch(*records, pieces)) records->resize(n);
  if (!records) {
    records.emplace();
    for (int i = 0; i < n; ++i) records->push_back(PuzzleFitData::BasicData(i, static_cast<int>(pieces[i].cellDatas.size())));
  }
  std::vector<bool> claimed(BoardGenerator::MAP_WIDTH * BoardGenerator::MAP_HEIGHT, false);
  std::string refused;
  for (int i = 0; i < n; ++i) {
    PuzzleFitData& r = (*records)[i];
    if (SavedPlaceUsable(r, pieces[i], claimed)) continue;
    if (!r.boardIndices.empty() || !r.boardStates.empty()) refused += (refused.empty() ? "" : ", ") + std::to_string(i);
    r = PuzzleFitData::BasicData(i, static_cast<int>(pieces[i].cellDatas.size()));
  }
  if (!refused.empty())
    Log::Warning("the saved places of blocks " + refused + " do not fit them; they start in the tray");

  UiRect* trayContent = views_.scrollRect ? views_.scrollRect->Content() : nullptr;
  for (int i = 0; i < n; ++i) {
    PuzzleFitData& r = (*records)[i];
    bool fitted = r.IsFitted();
    UiRect* parent = fitted ? views_.fittedPuzzleParent : trayContent;
    if (!parent || !views_.puzzlePiecePrefab) continue;
    SceneObject& made = GetScene().Instantiate(views_.puzzlePiecePrefab, parent->Object());
    PuzzlePiece* block = made.GetComponent<PuzzlePiece>();
    if (!block) continue;
    block->SetUp(pieces[i], &r);
    SetPuzzlePieceMapData(*block);
    for (LetterBoard* cell : block->GetLetterBoards()) cell->SetSprite(LetterBoard::SpriteKind::PuzzlePiece);
    if (fitted) {
      block->SetSize(BoardGenerator::CellSize, BoardGenerator::CellSize, false, nullptr);
      if (board) block->Rect().SetWorldPosition(board->GetCenterPosition(CalculateIndexRect(r)));
      SetFitPuzzlePiece(*block);
      fitPuzzlePieces_.push_back(block);
      for (const Index& at : r.boardIndices)
        if (LetterBoard* b = board->GetLetterBoard(at.x, at.y)) b->SetSprite(LetterBoard::SpriteKind::PuzzlePiece);
    } else {
      block->SetSize(PUZZLE_BASIC_SIZE, PUZZLE_BASIC_SIZE, false, nullptr);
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
    touchChangeDeltaY_ = tray->Rect().Height() * 0.1f * tray->Rect().WorldScale().y;
  }
  if (auto* checker = views_.boardPressChecker) {
    checker->OnPointerDownAction = [this](const PointerEvent& e, LetterBoard* cell) { OnBoardPointerDown(e, cell); };
    checker->OnPointerUpAction = [this](const PointerEvent& e) { OnBoardPointerUp(e); };
    checker->OnPointerDragAction = [this](const PointerEvent& e) { OnBoardDrag(e); };
  }
  MovePuzzlePieces(false, -1);
  return true;
}

bool PuzzlePieceController::SavedPlaceUsable(const PuzzleFitData& r, const PuzzlePieceData& piece,
                                             std::vector<bool>& claimed) const {
  const size_t cells = piece.cellDatas.size();
  if (r.boardIndices.size() != cells || r.boardStates.size() != cells) return false;
  // All cells on the board or none: a record with some cells off it is not a place.
  if (!r.IsFitted())
    return std::all_of(r.boardIndices.begin(), r.boardIndices.end(),
                       [](const Index& at) { return at == PuzzleFitData::NOT_ON_BOARD; });
  BoardGenerator* board = views_.boardGenerator;
  // A placed block cannot be lifted in the check mode: anywhere but its own place it would
  // stay wrong for good.
  const bool ownPlaceOnly = GameController::Mode() == GameMode::Check;
  for (size_t k = 0; k < cells; ++k) {
    const Index& at = r.boardIndices[k];
    if (!board || !board->GetLetterBoard(at.x, at.y)) return false;
    if (ownPlaceOnly && (at.x != piece.cellDatas[k]->x || at.y != piece.cellDatas[k]->y)) return false;
  }
  // Claimed as it goes, so a record naming one cell twice is refused like two blocks on it.
  std::vector<int> taken;
  for (const Index& at : r.boardIndices) {
    const int cell = at.y * BoardGenerator::MAP_WIDTH + at.x;
    if (claimed[cell]) {
      for (int t : taken) claimed[t] = false;
      return false;
    }
    claimed[cell] = true;
    taken.push_back(cell);
  }
  return true;
}

void PuzzlePieceController::Rewind() {
  // A glide in flight ends here: its block goes with the others and nothing acts on it later.
  glide_.Stop();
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
    x += notFitPuzzlePieces_[j]->WidthInCells() * PUZZLE_BASIC_SIZE + SPACHING;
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
    x += block->WidthInCells() * PUZZLE_BASIC_SIZE + SPACHING;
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
    x += block->WidthInCells() * PUZZLE_BASIC_SIZE + SPACHING;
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
    bool keepHintLook = GameController::Mode() == GameMode::Check && b->ChangedState == LetterBoardCS::Hint;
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
