#pragma once
// The guided first stage: instruction pages shown one at a time over the play screen. Some
// pages go on with their next button; others wait for what they ask: a block put in its
// place, the boom hint, a tap on a filled cell, the meaning hint.
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Listeners.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace wb {

class PuzzlePieceController;
class HintController;
class PuzzlePiece;
class LetterBoard;
class LoopMotion;

class TutorialController : public Component {
 public:
  /// The pages that wait for an action instead of the next button.
  static constexpr int PLACE_BLOCK_PAGE = 2, BOOM_PAGE = 3, TAP_PAGE = 5, MEANING_PAGE = 6, LAST_BLOCK_PAGE = 7;
  static bool AsksForMove(int page);
  /// A page that asks no move is on show: the player reads, and the stage's clock waits.
  bool Reading() const;

  void SetPages(std::vector<SceneObject*> pages) { pages_ = std::move(pages); }
  /// The hand of the page that asks for a tap on the grid: pointed at a cell that takes it.
  void SetTapHand(LoopMotion* hand) { tapHand_ = hand; }
  /// The hands of the pages that ask for a block in its place: they carry the first tray
  /// block to its own cells, which glow while the page shows.
  void SetPlaceHands(LoopMotion* first, LoopMotion* last) {
    placeHands_[0] = first;
    placeHands_[1] = last;
  }
  static constexpr float PLACE_GLIDE_SECONDS = 1.1f;
  static constexpr Color TARGET_GLOW = Color::Hex(0xFFE3A3);
  /// The cell the tap page points at: a letter of a word not yet complete (its meaning is then
  /// for sale on the next page), or any letter; none when the grid has none.
  LetterBoard* TapTarget() const;

  void SetUp(PuzzlePieceController* puzzlePieceController, HintController* hintController);
  void Next();
  void Close();
  /// A "다음" tap; one that comes while the page is still changing belongs to the last page
  /// (a quick double tap), so it is ignored instead of skipping the page just shown.
  void OnNextButtonClick();
  /// "건너뛰기": the button's sound, and the tutorial closes.
  void OnSkipButtonClick();
  static constexpr double PAGE_CHANGE_SECONDS = 0.4;
  void OnRightAnswerPuzzle(PuzzlePiece* piece);
  void OnUseBoomHint();
  void OnLetterBoardClick(LetterBoard* cell);
  void OnUseMeanHint();
  void Update(float deltaTime) override;

  int CurPage() const { return curPage_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }

 private:
  void Unsubscribe();
  void ShowPage(int page);
  void PointTapHand();
  void PointPlaceHand(LoopMotion* hand);
  void StopTargetGlow();
  void KeepTargetGlow();
  /// A screen point as the anchored position of a hand on `page` (measured from its top left).
  bool PagePoint(SceneObject& page, Vec2 screen, Vec2& at) const;
  std::vector<SceneObject*> pages_;
  LoopMotion* tapHand_ = nullptr;
  LoopMotion* placeHands_[2] = {nullptr, nullptr};
  std::vector<Ref<LetterBoard>> glowing_;  // the target cells of the place page now shown
  int curPage_ = 0;
  double pageShownAt_ = -1e9;  // frame-clock time the current page came
  PuzzlePieceController* puzzlePieceController_ = nullptr;
  HintController* hintController_ = nullptr;
  int rightAnswerToken_ = 0, boardTouchToken_ = 0, boomToken_ = 0, meaningToken_ = 0;
};

}  // namespace wb
