#include "play/TutorialController.h"

#include <algorithm>

#include "audio/SoundMgr.h"
#include "board/BoardGenerator.h"
#include "pieces/PuzzlePiece.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/FrameClock.h"
#include "play/HintController.h"
#include "ui/LoopMotion.h"

namespace wb {

void TutorialController::Unsubscribe() {
  if (puzzlePieceController_) {
    puzzlePieceController_->OnRightAnswer.Remove(rightAnswerToken_);
    puzzlePieceController_->OnBoardTouch.Remove(boardTouchToken_);
  }
  if (hintController_) {
    hintController_->OnUseBoomHint.Remove(boomToken_);
    hintController_->OnUseMeanHint.Remove(meaningToken_);
  }
}

void TutorialController::SetUp(PuzzlePieceController* puzzlePieceController, HintController* hintController) {
  // Entering the tutorial again must not leave the earlier subscriptions behind.
  Unsubscribe();
  puzzlePieceController_ = puzzlePieceController;
  hintController_ = hintController;
  if (puzzlePieceController_) {
    rightAnswerToken_ = puzzlePieceController_->OnRightAnswer.Add([this](PuzzlePiece* p) { OnRightAnswerPuzzle(p); });
    boardTouchToken_ = puzzlePieceController_->OnBoardTouch.Add([this](LetterBoard* c) { OnLetterBoardClick(c); });
  }
  if (hintController_) {
    boomToken_ = hintController_->OnUseBoomHint.Add([this] { OnUseBoomHint(); });
    meaningToken_ = hintController_->OnUseMeanHint.Add([this] { OnUseMeanHint(); });
  }
  for (SceneObject* page : pages_) page->SetActive(false);
  curPage_ = 0;
  if (!pages_.empty()) ShowPage(0);
}

void TutorialController::ShowPage(int page) {
  if (page == TAP_PAGE) PointTapHand();
  if (page == PLACE_BLOCK_PAGE) PointPlaceHand(placeHands_[0]);
  if (page == LAST_BLOCK_PAGE) PointPlaceHand(placeHands_[1]);
  pages_[page]->SetActive(true);
  pageShownAt_ = FrameClock::Time();
}

bool TutorialController::AsksForMove(int page) {
  return page == PLACE_BLOCK_PAGE || page == BOOM_PAGE || page == TAP_PAGE || page == MEANING_PAGE ||
         page == LAST_BLOCK_PAGE;
}

bool TutorialController::Reading() const {
  return Object().ActiveInHierarchy() && curPage_ >= 0 && curPage_ < PageCount() && !AsksForMove(curPage_);
}

void TutorialController::OnNextButtonClick() {
  if (FrameClock::Time() - pageShownAt_ < PAGE_CHANGE_SECONDS) return;
  SoundMgr::Play("button1");
  Next();
}

void TutorialController::OnSkipButtonClick() {
  SoundMgr::Play("button1");
  Close();
}

void TutorialController::Next() {
  StopTargetGlow();
  if (curPage_ >= 0 && curPage_ < PageCount()) pages_[curPage_]->SetActive(false);
  ++curPage_;
  if (curPage_ < PageCount()) ShowPage(curPage_);
  else Object().SetActive(false);
}

LetterBoard* TutorialController::TapTarget() const {
  BoardGenerator* board = puzzlePieceController_ ? puzzlePieceController_->Board() : nullptr;
  if (!board) return nullptr;
  LetterBoard* anyLetter = nullptr;
  for (int y = 0; y < BoardGenerator::MAP_HEIGHT; ++y)
    for (int x = 0; x < BoardGenerator::MAP_WIDTH; ++x) {
      LetterBoard* cell = board->GetLetterBoard(x, y);
      if (!cell || cell->BoardState != LetterBoard::State::StartCompleted || cell->ChangedState == LetterBoardCS::Hide)
        continue;
      if (!anyLetter) anyLetter = cell;
      int answerType = 0;
      if (hintController_ && hintController_->IsCompletedNeighborBoard(*cell, answerType) != answerType) return cell;
    }
  return anyLetter;
}

bool TutorialController::PagePoint(SceneObject& page, Vec2 screen, Vec2& at) const {
  // The hand's point is its pivot; its position is measured from its page's top-left corner.
  Vec2 local;
  if (!page.Rect().ScreenToLocal(screen, local)) return false;
  const Vec2 size = page.Rect().Size();
  at = {local.x + size.x / 2, local.y - size.y / 2};
  return true;
}

namespace {
Vec2 Centre(const RectF& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
}  // namespace

void TutorialController::PointTapHand() {
  LetterBoard* target = TapTarget();
  if (!tapHand_ || !target) return;
  SceneObject* page = tapHand_->Object().Parent();
  Vec2 at;
  if (!page || !PagePoint(*page, Centre(target->Rect().WorldRect()), at)) return;
  tapHand_->SetGlide(at, {at.x, at.y + 20}, 0.45f);
}

// The hand takes the first tray block's first cell to the cell where it belongs, and the
// block's own cells glow: the page shows the move it asks for, at its real place.
void TutorialController::PointPlaceHand(LoopMotion* hand) {
  StopTargetGlow();
  BoardGenerator* board = puzzlePieceController_ ? puzzlePieceController_->Board() : nullptr;
  if (!hand || !board || puzzlePieceController_->NotFitPuzzlePieces().empty()) return;
  PuzzlePiece* block = puzzlePieceController_->NotFitPuzzlePieces().front();
  const auto& cells = block->GetLetterBoards();
  if (cells.empty()) return;
  LetterBoard* home = board->GetLetterBoard(cells.front()->Cell->x, cells.front()->Cell->y);
  SceneObject* page = hand->Object().Parent();
  Vec2 from, to;
  if (!home || !page || !PagePoint(*page, Centre(cells.front()->Rect().WorldRect()), from) ||
      !PagePoint(*page, Centre(home->Rect().WorldRect()), to))
    return;
  hand->SetGlide(from, to, PLACE_GLIDE_SECONDS);
  for (LetterBoard* cell : cells)
    if (LetterBoard* target = board->GetLetterBoard(cell->Cell->x, cell->Cell->y)) {
      target->SetImageColor(TARGET_GLOW);
      glowing_.push_back(target->Handle<LetterBoard>());
    }
}

void TutorialController::StopTargetGlow() {
  for (const Ref<LetterBoard>& cell : glowing_)
    if (cell) cell->SetOriginColor();
  glowing_.clear();
}

// A tap on a word already complete shows its meaning at once: the page that offers to buy it
// has nothing to offer then, and goes on.
void TutorialController::Update(float) {
  if (curPage_ == MEANING_PAGE && hintController_ && !hintController_->Hint().empty() &&
      !hintController_->MeaningForSale())
    Next();
  KeepTargetGlow();
}

// A block held over the glowing cells tints them as a drop there would be judged, and leaves
// them white when it moves on or is let go: the cells the page points at glow again wherever
// the held block is not.
void TutorialController::KeepTargetGlow() {
  if (glowing_.empty() || !puzzlePieceController_) return;
  const auto& held = puzzlePieceController_->HighlightLetterBoards();
  for (const Ref<LetterBoard>& cell : glowing_) {
    if (!cell || std::find(held.begin(), held.end(), cell.Get()) != held.end()) continue;
    if (cell->BackgroundImage() && cell->BackgroundImage()->GetColor() != TARGET_GLOW) cell->SetImageColor(TARGET_GLOW);
  }
}

void TutorialController::Close() {
  StopTargetGlow();
  Unsubscribe();
  Object().SetActive(false);
}

void TutorialController::OnRightAnswerPuzzle(PuzzlePiece*) {
  if (curPage_ == PLACE_BLOCK_PAGE || curPage_ == LAST_BLOCK_PAGE) Next();
}
void TutorialController::OnUseBoomHint() {
  if (curPage_ == BOOM_PAGE) Next();
}
void TutorialController::OnLetterBoardClick(LetterBoard*) {
  if (curPage_ == TAP_PAGE) Next();
}
void TutorialController::OnUseMeanHint() {
  if (curPage_ == MEANING_PAGE) Next();
}

}  // namespace wb
