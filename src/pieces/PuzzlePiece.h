#pragma once
// A block on screen: one cell view per cell, laid out at tray size or board size, moving
// along the tray, fading, and telling whether it lies at its own answer cells.
#include <memory>
#include <vector>

#include "board/FittedBlock.h"
#include "board/LetterBoard.h"
#include "content/PuzzlePieceData.h"
#include "model/Index.h"
#include "model/PuzzleFitData.h"
#include "model/Stage.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace wb {

class PuzzlePiece : public FittedBlock {
 public:
  static constexpr float MOVE_DURATION = 0.3f;
  static constexpr float HIGHLIGHT_SPEED = 200;

  /// The cell-view template and the container the cell views go in.
  void SetViews(Template letterBoardPrefab, UiRect* boardParent);

  /// The block's document and its place in the stage the controller plays; the stage
  /// outlives the view.
  void SetUp(const PuzzlePieceData& puzzlePieceData, const model::Stage* stage, int blockIndex);
  void GenerateLetterBoard(const PuzzlePieceData& puzzlePieceData);
  void SetUpPuzzleState();
  const std::vector<LetterBoard*>& GetLetterBoards() const { return letterBoards_; }

  const PuzzlePieceData* GetPuzzlePieceData() const { return puzzlePieceData_.get(); }
  /// Where the block lies now: its placement record in the stage (read only; moves go
  /// through the stage's rules).
  const wb::PuzzleFitData* GetPuzzleFitData() const;
  int BlockIndex() const override { return blockIndex_; }
  const IndexRect& GetIndexRect() const { return indexRect_; }
  int WidthInCells() const { return indexRect_.Width(); }
  int HeightInCells() const { return indexRect_.Height(); }

  void SetSize(float boardSize, float gridSize, bool animation, std::function<void()> endAnimation);
  float GetWidth() const { return currentSize_.x; }
  float GetHeight() const { return currentSize_.y; }
  float GetBasicWidth() const { return WidthInCells() * 40.f; }
  float GetWorldWidth() const { return currentSize_.x * Rect().WorldScale().x; }
  float GetWorldHeight() const { return currentSize_.y * Rect().WorldScale().y; }

  void Move(float anchoredPositionX);
  void StopMoveTween();
  void SetAnchoredPosition(float anchoredPositionX);
  void SetAlpha(float a);
  bool IsRightFit() const override;
  LetterBoard* CellOn(Index at, int& index) const override;
  bool Contains(Vec2 screenPosition) const;
  bool ContainsLetterBoard(Vec2 screenPosition, int& containsIndex) const;

  void OnDestroy() override;

 private:
  Template letterBoardPrefab_;
  UiRect* boardParent_ = nullptr;
  std::vector<LetterBoard*> letterBoards_;
  std::unique_ptr<PuzzlePieceData> puzzlePieceData_;
  const model::Stage* stage_ = nullptr;
  int blockIndex_ = -1;
  IndexRect indexRect_;
  Tween moveTween_;
  Sequence highlightSequence_;
  Vec2 currentSize_;
};

}  // namespace wb
