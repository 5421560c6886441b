#include "app/RobotPlayer.h"

#include <algorithm>

#include "board/BoardGenerator.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "play/GameController.h"
#include "play/HintController.h"
#include "play/TutorialController.h"
#include "shell/PopupMgr.h"
#include "shell/popups/ClearPopup.h"

namespace wb {

void RobotPlayer::Start() { Routines::Start(PlayAll(), this); }

Routine RobotPlayer::Slide(Vec2 from, Vec2 to, int steps) {
  for (int i = 1; i <= steps; ++i) {
    Input::PushPointerMove(POINTER, Lerp(from, to, static_cast<float>(i) / steps));
    co_await NextFrame{};
  }
}

Routine RobotPlayer::WaitUntilIdle() {
  // Glides and the tray's own closing move take under a second; a stuck state ends the wait.
  for (int frames = 0; frames < 600; ++frames) {
    if (controller_->TouchPuzzleState == PuzzleState::None && !controller_->Gliding()) break;
    co_await NextFrame{};
  }
  co_await WaitSeconds{0.35f};
}

Vec2 RobotPlayer::DropPointFor(PuzzlePiece& block, Index topLeft) const {
  // The dragged block floats with its left edge half its width left of the finger and its
  // middle a block height plus a cell above it: aim so its cells cover the wanted cells.
  BoardGenerator& board = *controller_->Board();
  float s = controller_->Board()->ScaledCellSize();
  IndexRect wanted(topLeft.x, topLeft.x + block.WidthInCells() - 1, topLeft.y, topLeft.y + block.HeightInCells() - 1);
  Vec2 anchor = board.GetCenterPosition(wanted);
  return {anchor.x + 0.5f * block.WidthInCells() * s, anchor.y - block.HeightInCells() * s - s};
}

Routine RobotPlayer::PlaceBlock(PuzzlePiece* block, std::optional<Index> at) {
  Ref<PuzzlePiece> ref = block->Handle<PuzzlePiece>();
  ScrollRectTrigger& tray = *controller_->Tray();
  // Bring the block into the tray's view with the wheel.
  for (int i = 0; i < 60 && ref; ++i) {
    RectF view = tray.Rect().WorldRect();
    RectF rect = ref->Rect().WorldRect();
    float margin = 8;
    if (rect.x >= view.x + margin && rect.x + rect.w <= view.x + view.w - margin) break;
    bool right = rect.x + rect.w > view.x + view.w - margin;
    Input::PushWheel({view.x + view.w / 2, view.y + view.h / 2}, {0, right ? -1.f : 1.f});
    co_await NextFrame{};
  }
  if (!ref) co_return;
  co_await NextFrame{};
  RectF rect = ref->Rect().WorldRect();
  Vec2 press{rect.x + rect.w / 2, rect.y + rect.h / 2};
  Input::PushPointerDown(POINTER, press);
  co_await NextFrame{};
  float lift = controller_->TouchChangeDeltaY() * 3 + 30;
  Vec2 lifted{press.x, press.y + lift};
  co_await Routines::Start(Slide(press, lifted, 6), this);
  if (!ref) co_return;
  Index own{ref->GetIndexRect().xMin, ref->GetIndexRect().yMin};
  Vec2 target = DropPointFor(*ref, at.value_or(own));
  co_await Routines::Start(Slide(lifted, target, 12), this);
  Input::PushPointerUp(POINTER, target);
  co_await NextFrame{};
  co_await Routines::Start(WaitUntilIdle(), this);
}

Routine RobotPlayer::MoveBoardBlock(PuzzlePiece* block) {
  Ref<PuzzlePiece> ref = block->Handle<PuzzlePiece>();
  const Index first = block->GetPuzzleFitData()->boardIndices.front();
  BoardGenerator& board = *controller_->Board();
  float s = controller_->Board()->ScaledCellSize();
  Vec2 corner = board.GetCenterPosition(IndexRect(first.x, first.x, first.y, first.y));
  Vec2 press{corner.x + s / 2, corner.y};
  Input::PushPointerDown(POINTER, press);
  co_await WaitSeconds{PuzzlePieceController::CHANGE_MOVEABLE_TOUCH_TIME + 0.1f};
  if (!ref) co_return;
  Index own{ref->GetIndexRect().xMin, ref->GetIndexRect().yMin};
  Vec2 target = DropPointFor(*ref, own);
  co_await Routines::Start(Slide(press, target, 12), this);
  Input::PushPointerUp(POINTER, target);
  co_await NextFrame{};
  co_await Routines::Start(WaitUntilIdle(), this);
}

Routine RobotPlayer::Tap(SceneObject& object) {
  RectF r = object.Rect().WorldRect();
  Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
  Input::PushPointerDown(POINTER, at);
  co_await NextFrame{};
  Input::PushPointerUp(POINTER, at);
  co_await WaitSeconds{0.3f};
}

namespace {
SceneObject* ShownTutorialPage(SceneObject* playScreen, int& number) {
  SceneObject* tutorial = playScreen ? playScreen->Find("Tutorial") : nullptr;
  if (!tutorial || !tutorial->ActiveSelf()) return nullptr;
  for (number = 0; number < tutorial->ChildCount(); ++number)
    if (tutorial->Child(number).ActiveSelf()) return &tutorial->Child(number);
  return nullptr;
}
}  // namespace

Routine RobotPlayer::FollowTutorialPage() {
  int number = 0;
  SceneObject* page = ShownTutorialPage(playScreen_, number);
  if (!page) co_return;
  if (SceneObject* next = page->Find("Card/Next")) {
    co_await Routines::Start(Tap(*next), this);
    co_return;
  }
  BoardGenerator& board = *controller_->Board();
  switch (number) {
    case TutorialController::BOOM_PAGE:
      if (SceneObject* boom = playScreen_->Find("BoomHint")) co_await Routines::Start(Tap(*boom), this);
      break;
    case TutorialController::TAP_PAGE:
    case TutorialController::MEANING_PAGE: {
      // A filled cell of a word that is not complete yet: its clue has to be bought.
      auto* hints = playScreen_->GetComponentInChildren<HintController>(true);
      LetterBoard* pick = nullptr;
      for (int y = 0; y < BoardGenerator::MAP_HEIGHT && !pick; ++y)
        for (int x = 0; x < BoardGenerator::MAP_WIDTH && !pick; ++x) {
          LetterBoard* cell = board.GetLetterBoard(x, y);
          int answerType = 0;
          if (cell && cell->BoardState == LetterBoard::State::StartCompleted &&
              cell->ChangedState != LetterBoardCS::Hide &&
              hints->IsCompletedNeighborBoard(*cell, answerType) != answerType)
            pick = cell;
        }
      if (!pick) break;
      co_await Routines::Start(Tap(pick->Object()), this);
      if (number == TutorialController::MEANING_PAGE)
        if (SceneObject* meaning = playScreen_->Find("Clue/MeaningHint")) co_await Routines::Start(Tap(*meaning), this);
      break;
    }
    default: {
      if (!controller_->NotFitPuzzlePieces().empty()) {
        co_await Routines::Start(PlaceBlock(controller_->NotFitPuzzlePieces().front()), this);
        ++placed_;
      }
      break;
    }
  }
}

Routine RobotPlayer::PlayAll() {
  co_await WaitSeconds{0.6f};  // let the screen settle
  while (controller_ && controller_->PlayState() == GameState::Play) {
    if (limit_ && placed_ >= *limit_) break;
    int page = 0;
    if (ShownTutorialPage(playScreen_, page)) {
      co_await Routines::Start(FollowTutorialPage(), this);
      continue;
    }
    // Blocks lying at wrong places (the non-check mode) go to their own places first.
    PuzzlePiece* misplaced = nullptr;
    for (PuzzlePiece* b : controller_->FitPuzzlePieces())
      if (!b->IsRightFit()) misplaced = b;
    if (misplaced) {
      co_await Routines::Start(MoveBoardBlock(misplaced), this);
      continue;
    }
    if (controller_->NotFitPuzzlePieces().empty()) break;
    co_await Routines::Start(PlaceBlock(controller_->NotFitPuzzlePieces().front()), this);
    ++placed_;
  }
  // A clear ends with the board's clear animation and the clear popup: wait to see it.
  for (int frames = 0; controller_ && controller_->PlayState() == GameState::Win && frames < 300; ++frames) {
    PopupMgr* popups = MonoSingleton<PopupMgr>::Instance();
    if (popups && popups->IsShowing(PopupId::Clear)) break;
    co_await NextFrame{};
  }
  // The celebration plays to its end (the stars, the coins counted), as a player would see it.
  for (int frames = 0; frames < 150; ++frames) {
    PopupMgr* popups = MonoSingleton<PopupMgr>::Instance();
    auto* clear = popups && popups->IsShowing(PopupId::Clear)
                      ? popups->Object().GetComponentInChildren<ClearPopup>(true)
                      : nullptr;
    if (!clear || !clear->Celebrating()) break;
    co_await NextFrame{};
  }
  co_await WaitSeconds{0.5f};
  if (onFinished_) onFinished_();
}

}  // namespace wb
