#include "pieces/PuzzlePiece.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "model/StageRules.h"
#include "platform/SceneObject.h"
#include "ui/ExpansionMethod.h"

namespace wb {

void PuzzlePiece::SetViews(Template letterBoardPrefab, UiRect* boardParent) {
  letterBoardPrefab_ = std::move(letterBoardPrefab);
  boardParent_ = boardParent;
}

void PuzzlePiece::SetUp(const PuzzlePieceData& data, const model::Stage* stage, int blockIndex) {
  GenerateLetterBoard(data);
  puzzlePieceData_ = std::make_unique<PuzzlePieceData>(data);
  stage_ = stage;
  blockIndex_ = blockIndex;
}

const PuzzleFitData* PuzzlePiece::GetPuzzleFitData() const {
  if (!stage_ || blockIndex_ < 0 || blockIndex_ >= static_cast<int>(stage_->blocks.size())) return nullptr;
  return &stage_->blocks[static_cast<std::size_t>(blockIndex_)].fit;
}

void PuzzlePiece::GenerateLetterBoard(const PuzzlePieceData& data) {
  letterBoards_.clear();
  indexRect_ = IndexRect(INT_MAX, 0, INT_MAX, 0);
  for (auto& cell : data.cellDatas) {
    indexRect_.xMin = std::min(indexRect_.xMin, cell->x);
    indexRect_.yMin = std::min(indexRect_.yMin, cell->y);
    indexRect_.xMax = std::max(indexRect_.xMax, cell->x);
    indexRect_.yMax = std::max(indexRect_.yMax, cell->y);
  }
  if (!boardParent_ || !letterBoardPrefab_) return;
  for (auto& cell : data.cellDatas) {
    SceneObject& view = GetScene().Instantiate(letterBoardPrefab_, boardParent_->Object());
    LetterBoard* board = view.GetComponent<LetterBoard>();
    if (!board) continue;
    board->Cell = cell;
    board->SetLetter(cell->letter);
    letterBoards_.push_back(board);
  }
}

void PuzzlePiece::SetUpPuzzleState() {
  const PuzzleFitData* fit = GetPuzzleFitData();
  if (!fit) return;
  for (size_t k = 0; k < letterBoards_.size() && k < fit->boardStates.size(); ++k) {
    if (fit->boardStates[k] != LetterBoardCS::Hint) continue;
    letterBoards_[k]->ChangedState = LetterBoardCS::Hint;
    letterBoards_[k]->SetSprite(LetterBoard::SpriteKind::Hint);
  }
}

void PuzzlePiece::SetSize(float boardSize, float gridSize, bool animation, std::function<void()> endAnimation) {
  highlightSequence_.Kill(false);
  highlightSequence_ = Tweens::NewSequence();
  float newWidth = WidthInCells() * gridSize;
  float duration = animation ? std::fabs(Rect().Width() - newWidth) / HIGHLIGHT_SPEED : 0;
  for (LetterBoard* cell : letterBoards_) {
    Vec2 size{boardSize, boardSize};
    Vec2 position{(cell->Cell->x - indexRect_.xMin) * gridSize, (indexRect_.yMin - cell->Cell->y) * gridSize};
    if (animation) {
      highlightSequence_.Join(Tweens::Size(cell->Rect(), size, duration));
      highlightSequence_.Join(Tweens::AnchoredPosition(cell->Rect(), position, duration));
    } else {
      cell->Rect().SetSize(size);
      cell->Rect().anchoredPosition = position;
    }
  }
  currentSize_ = {newWidth, HeightInCells() * gridSize};
  if (animation) {
    highlightSequence_.Join(Tweens::Size(Rect(), currentSize_, duration));
    if (endAnimation) highlightSequence_.OnComplete(std::move(endAnimation));
  } else {
    highlightSequence_.Kill(false);
    Rect().SetSize(currentSize_);
  }
}

void PuzzlePiece::Move(float anchoredPositionX) {
  StopMoveTween();
  moveTween_ = Tweens::AnchoredPositionX(Rect(), anchoredPositionX, MOVE_DURATION);
}

void PuzzlePiece::StopMoveTween() { moveTween_.Kill(false); }

void PuzzlePiece::SetAnchoredPosition(float anchoredPositionX) {
  StopMoveTween();
  Rect().anchoredPosition.x = anchoredPositionX;
}

void PuzzlePiece::SetAlpha(float a) {
  for (LetterBoard* cell : letterBoards_) cell->SetAlpha(a);
}

bool PuzzlePiece::IsRightFit() const { return stage_ && model::BlockRight(*stage_, blockIndex_); }

LetterBoard* PuzzlePiece::CellOn(Index at, int& index) const {
  index = 0;
  const PuzzleFitData* fit = GetPuzzleFitData();
  if (!fit) return nullptr;
  const auto& indices = fit->boardIndices;
  for (index = 0; index < static_cast<int>(indices.size()); ++index)
    if (indices[static_cast<std::size_t>(index)] == at)
      return static_cast<std::size_t>(index) < letterBoards_.size() ? letterBoards_[static_cast<std::size_t>(index)]
                                                                    : nullptr;
  return nullptr;
}

bool PuzzlePiece::Contains(Vec2 screenPosition) const { return Rect().WorldRect().Contains(screenPosition); }

bool PuzzlePiece::ContainsLetterBoard(Vec2 screenPosition, int& containsIndex) const {
  for (size_t k = 0; k < letterBoards_.size(); ++k)
    if (letterBoards_[k]->Rect().WorldRect().Contains(screenPosition)) {
      containsIndex = static_cast<int>(k);
      return true;
    }
  containsIndex = -1;
  return false;
}

void PuzzlePiece::OnDestroy() {
  moveTween_.Kill(false);
  highlightSequence_.Kill(false);
}

}  // namespace wb
