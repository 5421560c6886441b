#include "play/TutorialController.h"

#include "pieces/PuzzlePieceController.h"
#include "play/HintController.h"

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
  if (!pages_.empty()) pages_[0]->SetActive(true);
}

void TutorialController::Next() {
  if (curPage_ >= 0 && curPage_ < PageCount()) pages_[curPage_]->SetActive(false);
  ++curPage_;
  if (curPage_ < PageCount()) pages_[curPage_]->SetActive(true);
  else Object().SetActive(false);
}

void TutorialController::Close() {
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
