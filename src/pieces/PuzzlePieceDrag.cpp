// The play side of the controller: presses from the tray and the board, lifting, following
// the finger, the judgement of a release, the two glides and the completion test.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/SoundMgr.h"
#include "model/StageRules.h"
#include "pieces/PuzzlePieceController.h"
#include "pieces/TrayGeometry.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "ui/Utility.h"

namespace wb {

bool PuzzlePieceController::FollowsPointer(const PointerEvent& e) const {
  return currentTouchEventData_ && currentTouchEventData_->pointerId == e.pointerId;
}

int PuzzlePieceController::IndexInTray(PuzzlePiece* block) const {
  auto it = std::find(notFitPuzzlePieces_.begin(), notFitPuzzlePieces_.end(), block);
  return it == notFitPuzzlePieces_.end() ? -1 : static_cast<int>(it - notFitPuzzlePieces_.begin());
}

void PuzzlePieceController::HideHint() {
  if (views_.hintController) views_.hintController->Hide();
}

void PuzzlePieceController::ForgetPress() {
  currentTouchEventData_.reset();
  touchingBlock_.Reset();
}

// --- presses ---------------------------------------------------------------------------------

void PuzzlePieceController::OnScrollRectDown(const PointerEvent& e) {
  if (!Playing() || currentTouchEventData_ || touchingBlock_ || TouchPuzzleState != PuzzleState::None) return;
  std::vector<std::vector<RectF>> drawn;
  for (PuzzlePiece* block : notFitPuzzlePieces_) {
    std::vector<RectF>& cells = drawn.emplace_back();
    for (LetterBoard* cell : block->GetLetterBoards()) cells.push_back(cell->Rect().WorldRect());
  }
  // The reach is the layout's, in screen pixels as the tray is drawn now.
  const UiRect* view = views_.scrollRect ? views_.scrollRect->Viewport() : nullptr;
  const float scale = view && view->Width() > 0 ? view->WorldRect().w / view->Width() : 1.f;
  const int nearest = tray::NearestWithin(e.position, drawn, TRAY_REACH * scale);
  if (nearest < 0) return;
  TouchPuzzleState = PuzzleState::Down;
  currentTouchEventData_ = e;
  touchingBlock_ = notFitPuzzlePieces_[static_cast<std::size_t>(nearest)]->Handle<PuzzlePiece>();
}

void PuzzlePieceController::OnScrollRectDrag(const PointerEvent& e) {
  if (!FollowsPointer(e) || !touchingBlock_) return;
  if (TouchPuzzleState == PuzzleState::Touching) PuzzleTouchMove(e.position);
  else if (TouchPuzzleState == PuzzleState::Down && e.position.y - e.pressPosition.y > touchChangeDeltaY_)
    SetTouchingState();
}

void PuzzlePieceController::OnScrollRectUp(const PointerEvent& e) {
  if (!FollowsPointer(e)) return;
  if (e.cancelled) {
    CancelPress();
    return;
  }
  if (touchingBlock_ && TouchPuzzleState == PuzzleState::Touching) {
    Drop();
  } else if (TouchPuzzleState != PuzzleState::Animation) {
    TouchPuzzleState = PuzzleState::None;
    ForgetPress();
  }
  HideHint();
}

void PuzzlePieceController::OnBoardPointerDown(const PointerEvent& e, LetterBoard* cell) {
  if (!cell || !Playing() || currentTouchEventData_ || touchingBlock_ || TouchPuzzleState != PuzzleState::None) return;
  bool tappable = cell->ChangedState == LetterBoardCS::Hint || cell->BoardState == LetterBoard::State::StartCompleted ||
                  cell->HasFittedPuzzlePiece();
  if (!tappable) return;
  if (Mode() == GameMode::NonCheck) {
    auto* fitted = static_cast<PuzzlePiece*>(cell->FittedPuzzlePiece());
    if (fitted && std::find(fitPuzzlePieces_.begin(), fitPuzzlePieces_.end(), fitted) != fitPuzzlePieces_.end()) {
      touchingBlock_ = fitted->Handle<PuzzlePiece>();
      pendingLift_.Cancel();
      auto self = Handle<PuzzlePieceController>();
      pendingLift_ = DelayedCalls::After(CHANGE_MOVEABLE_TOUCH_TIME, [self] {
        PuzzlePieceController* controller = self.Get();
        if (controller && controller->TouchPuzzleState == PuzzleState::Down && controller->touchingBlock_)
          controller->SetTouchingState();
      });
    }
  }
  boardPointerDownLetterBoard_ = cell->Handle<LetterBoard>();
  currentTouchEventData_ = e;
  TouchPuzzleState = PuzzleState::Down;
}

void PuzzlePieceController::OnBoardDrag(const PointerEvent& e) {
  if (!FollowsPointer(e) || !touchingBlock_) return;
  if (TouchPuzzleState == PuzzleState::Touching) {
    PuzzleTouchMove(e.position);
  } else if (TouchPuzzleState == PuzzleState::Down) {
    pendingLift_.Cancel();
    SetTouchingState();
  }
}

void PuzzlePieceController::OnBoardPointerUp(const PointerEvent& e) {
  if (!FollowsPointer(e)) return;
  if (e.cancelled) CancelPress();
  else BoardPointerUp();
}

void PuzzlePieceController::CancelPress() {
  pendingLift_.Cancel();
  boardPointerDownLetterBoard_.Reset();
  HideHint();
  if (TouchPuzzleState == PuzzleState::Animation) return;
  if (!touchingBlock_ || TouchPuzzleState != PuzzleState::Touching) {
    TouchPuzzleState = PuzzleState::None;
    ForgetPress();
    return;
  }
  ClearHighlightPuzzle();
  touchingBlock_->SetAlpha(1);
  glidingBlock_ = touchingBlock_;
  glide_ = Routines::Start(ComeBackPuzzle(touchingBlock_), this);
}

void PuzzlePieceController::BoardPointerUp() {
  LetterBoard* cell = boardPointerDownLetterBoard_.Get();
  if (!cell) return;
  switch (TouchPuzzleState) {
    case PuzzleState::None:
    case PuzzleState::Down:
      if (Mode() == GameMode::NonCheck) {
        if (views_.hintController) views_.hintController->OnUnCheckModeLetterBoardClick(*cell);
      } else {
        OnBoardTouch.Invoke(cell);
        if (views_.hintController) views_.hintController->OnCheckModeLetterBoardClick(*cell);
      }
      pendingLift_.Cancel();
      TouchPuzzleState = PuzzleState::None;
      ForgetPress();
      break;
    case PuzzleState::Touching:
      Drop();
      HideHint();
      break;
    case PuzzleState::Animation: break;
  }
  boardPointerDownLetterBoard_.Reset();
}

void PuzzlePieceController::OnFocus() {
  if (touchingBlock_ && TouchPuzzleState == PuzzleState::Touching) {
    if (currentTouchEventData_) OnScrollRectUp(*currentTouchEventData_);
    else BoardPointerUp();
  }
  OnScrollRect();
}

void PuzzlePieceController::OnAppPause(bool paused) {
  if (paused) OnFocus();
}

// --- lifting and following -------------------------------------------------------------------

void PuzzlePieceController::SetTouchingState() {
  PuzzlePiece* block = touchingBlock_.Get();
  if (!block || !views_.boardGenerator) return;
  TouchPuzzleState = PuzzleState::Touching;
  const char* sound = "blockSelect";
  auto onBoard = std::find(fitPuzzlePieces_.begin(), fitPuzzlePieces_.end(), block);
  if (onBoard != fitPuzzlePieces_.end()) {
    fitPuzzlePieces_.erase(onBoard);
    if (block->GetPuzzleFitData()->IsFitted()) {
      SetNotFitPuzzlePiece(*block);
      sound = "uncheckBlockUp";
    }
  }
  SoundMgr::Play(sound);
  OffScrollRect();
  block->StopMoveTween();
  if (views_.touchingPuzzleParent) block->Object().SetParent(views_.touchingPuzzleParent->Object(), true);
  block->SetSize(views_.boardGenerator->CellSize(), views_.boardGenerator->CellSize(), false, nullptr);
  block->Object().SetActive(true);
  PuzzleTouchMove(Utility::MousePosition(0));
  HideHint();
}

void PuzzlePieceController::PuzzleTouchMove(Vec2 p) {
  PuzzlePiece* block = touchingBlock_.Get();
  if (!block || !views_.boardGenerator) return;
  block->SetAlpha(1);
  block->Rect().SetWorldPosition(
      {p.x - 0.5f * block->GetWorldWidth(), p.y + block->GetWorldHeight() + views_.boardGenerator->ScaledCellSize()});
  BlockContainsCheck();
}

void PuzzlePieceController::BlockContainsCheck() {
  PuzzlePiece* block = touchingBlock_.Get();
  if (!block) return;
  std::optional<Index> remembered;
  if (!highlightLetterBoards_.empty())
    remembered = Index{highlightLetterBoards_.front()->Cell->x, highlightLetterBoards_.front()->Cell->y};
  ClearHighlightPuzzle();
  const PuzzleDropableState judged = PuzzleContainsCheck(*block);
  if (judged == PuzzleDropableState::Non) return;
  // The check mode will not take a block at a wrong place, so it shows that place for what it
  // is: tinted as refused, without the letters. The other mode takes any place and shows every
  // one alike, so the preview tells nothing about the answer there.
  const bool refused = judged == PuzzleDropableState::Wrong && !model::Accepts(Mode(), model::Verdict::Wrong);
  if (refused) {
    for (LetterBoard* cell : highlightLetterBoards_) cell->SetImageColor(views_.refuseColor);
  } else {
    SetHighlightPuzzleColor(false);
    SetHighlightPuzzleText(*block);
  }
  block->SetAlpha(HELD_OVER_PLACE_ALPHA);
  const auto& first = *highlightLetterBoards_.front()->Cell;
  if (!remembered || remembered->x != first.x || remembered->y != first.y) SoundMgr::Play("blockMove");
}

void PuzzlePieceController::ClearHighlightPuzzle() {
  for (LetterBoard* cell : highlightLetterBoards_) {
    cell->SetOriginColor();
    cell->SetLetter("");
  }
  highlightLetterBoards_.clear();
}

void PuzzlePieceController::SetHighlightPuzzleColor(bool setOriginColor) {
  for (LetterBoard* cell : highlightLetterBoards_)
    cell->SetImageColor(setOriginColor ? Color::White() : views_.highlightColor);
}

void PuzzlePieceController::SetHighlightPuzzleText(PuzzlePiece& block) {
  const auto& cells = block.GetLetterBoards();
  for (size_t k = 0; k < highlightLetterBoards_.size() && k < cells.size(); ++k)
    highlightLetterBoards_[k]->SetLetter(cells[k]->Cell->letter);
}

PuzzleDropableState PuzzlePieceController::PuzzleContainsCheck(PuzzlePiece& block) {
  highlightLetterBoards_.clear();
  const auto& cells = block.GetLetterBoards();
  if (!stage_ || cells.empty() || !views_.boardPressChecker || !views_.boardGenerator) return PuzzleDropableState::Non;
  // The finger becomes a grid index once, for the block's first cell; the rules place the
  // others by the block's shape.
  const float s = views_.boardGenerator->ScaledCellSize();
  Vec2 centre = cells.front()->Rect().WorldPosition() + Vec2{0.5f * s, -0.5f * s};
  int gx = 0, gy = 0;
  if (!views_.boardPressChecker->ScreenPositionToGridIndex(centre, gx, gy)) return PuzzleDropableState::Non;
  const IndexRect& shape = block.GetIndexRect();
  const Index topLeft{gx - (cells.front()->Cell->x - shape.xMin), gy - (cells.front()->Cell->y - shape.yMin)};
  const model::Verdict verdict = model::Judge(*stage_, block.BlockIndex(), topLeft);
  if (verdict == model::Verdict::NoRoom) return PuzzleDropableState::Non;
  for (const Index& at : model::TargetCells(*stage_, block.BlockIndex(), topLeft))
    highlightLetterBoards_.push_back(views_.boardGenerator->GetLetterBoard(at.x, at.y));
  targetTopLeft_ = topLeft;
  return verdict == model::Verdict::Right ? PuzzleDropableState::RightAnswer : PuzzleDropableState::Wrong;
}

// --- the release and the glides ----------------------------------------------------------------

void PuzzlePieceController::Drop() {
  PuzzlePiece* block = touchingBlock_.Get();
  if (!block) return;
  ClearHighlightPuzzle();
  block->SetAlpha(1);
  PuzzleDropableState r = PuzzleContainsCheck(*block);
  bool accept =
      r != PuzzleDropableState::Non &&
      model::Accepts(Mode(), r == PuzzleDropableState::RightAnswer ? model::Verdict::Right : model::Verdict::Wrong);
  // An accepted block needs a target for every one of its cells, else it goes back.
  accept = accept && highlightLetterBoards_.size() == block->GetLetterBoards().size();
  // Over cells with room that the mode will not take it at: the board says no, softly.
  const bool refused = !accept && r == PuzzleDropableState::Wrong;
  if (refused) SoundMgr::Play("blockRefuse");
  glidingBlock_ = touchingBlock_;
  glide_ = Routines::Start(accept ? RightAnswerPuzzle(touchingBlock_) : ComeBackPuzzle(touchingBlock_, refused), this);
}

Routine PuzzlePieceController::RightAnswerPuzzle(Ref<PuzzlePiece> ref) {
  PuzzlePiece* block = ref.Get();
  if (!block) co_return;
  OnRightAnswer.Invoke(block);
  TouchPuzzleState = PuzzleState::Animation;
  const model::Stage before = *stage_;
  ApplyMove(model::Place(*stage_, block->BlockIndex(), targetTopLeft_));
  for (LetterBoard* cell : highlightLetterBoards_) cell->SetFittedPuzzlePiece(block);
  SetHighlightPuzzleText(*block);
  Vec2 start = block->Rect().WorldPosition();
  Vec2 end = views_.boardGenerator->GetCenterPosition(CalculateIndexRect(*block->GetPuzzleFitData()));
  float speed = GetScene().ScreenSize().x * GLIDE_SPEED_SHARE_OF_WIDTH;
  float duration = speed > 0 ? (end - start).Length() / speed : 0;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += FrameClock::DeltaTime();
    block->Rect().SetWorldPosition(start + (end - start) * std::min(1.f, elapsed / duration));
    co_await NextFrame{};
    block = ref.Get();
    if (!block) co_return;
  }
  block->Rect().SetWorldPosition(end);
  if (views_.fittedPuzzleParent) block->Object().SetParent(views_.fittedPuzzleParent->Object(), true);
  SetFitPuzzlePiece(*block);
  highlightLetterBoards_.clear();
  if (int i = IndexInTray(block); i != -1) {
    notFitPuzzlePieces_.erase(notFitPuzzlePieces_.begin() + i);
    SetContentSize();
    MovePuzzlePieces(true, -1);
  }
  fitPuzzlePieces_.push_back(block);
  ForgetPress();
  glidingBlock_.Reset();
  SoundMgr::Play("blockFit");
  if (Mode() == GameMode::Check) SoundMgr::Play("checkBlockRight");
  OnScrollRect();
  ShowWordsAfterFit(before);
  if (CompleteCheck() && onCompleted_) onCompleted_();
  TouchPuzzleState = PuzzleState::None;
}

Routine PuzzlePieceController::ComeBackPuzzle(Ref<PuzzlePiece> ref, bool refused) {
  PuzzlePiece* block = ref.Get();
  if (!block) co_return;
  TouchPuzzleState = PuzzleState::Animation;
  if (refused && views_.boardGenerator) {
    // A quick shake where it was dropped, dying away: the board says no before the block goes.
    const Vec2 at = block->Rect().WorldPosition();
    const float reach = SHAKE_CELLS * views_.boardGenerator->ScaledCellSize();
    constexpr float TURNS = 2.5f;
    for (float t = 0; t < SHAKE_SECONDS;) {
      t += FrameClock::DeltaTime();
      const float k = std::min(1.f, t / SHAKE_SECONDS);
      block->Rect().SetWorldPosition(at +
                                     Vec2{reach * (1 - k) * std::sin(k * TURNS * 2 * std::numbers::pi_v<float>), 0});
      co_await NextFrame{};
      block = ref.Get();
      if (!block) co_return;
    }
    block->Rect().SetWorldPosition(at);
  }
  int i = IndexInTray(block);
  const bool fromTray = i != -1;
  Vec2 start = block->Rect().WorldPosition();
  if (!fromTray) {
    i = CenterIndexInNotFitBoards();
    notFitPuzzlePieces_.insert(notFitPuzzlePieces_.begin() + i, block);
    SetContentSize();
    MovePuzzlePieces(true, i);
  }
  Vec2 end = start;
  UiRect* content = views_.scrollRect ? views_.scrollRect->Content() : nullptr;
  if (UiRect* slot = views_.emptyPuzzlePiece; slot && content) {
    slot->Object().SetParent(content->Object(), true);
    slot->anchoredPosition = {GetPuzzleLeftPos(i), 0};
    end = slot->WorldPosition();
    slot->Object().SetParent(Object(), true);
  }
  block->SetSize(trayCell_, trayCell_, true, nullptr);
  ApplyMove(model::Lift(*stage_, block->BlockIndex()));
  const float duration = COME_BACK_SECONDS;
  float elapsed = 0;
  do {
    elapsed += FrameClock::DeltaTime();
    block->Rect().SetWorldPosition(start + (end - start) * std::min(1.f, elapsed / duration));
    co_await NextFrame{};
    block = ref.Get();
    if (!block) co_return;
  } while (elapsed < duration);
  block->Rect().SetWorldPosition(end);
  if (content) block->Object().SetParent(content->Object(), true);
  ForgetPress();
  glidingBlock_.Reset();
  if (fromTray) {
    SetContentSize();
    MovePuzzlePieces(true, -1);
  }
  OnScrollRect();
  TouchPuzzleState = PuzzleState::None;
}

bool PuzzlePieceController::CompleteCheck() const { return Playing() && model::Solved(*stage_); }

}  // namespace wb
