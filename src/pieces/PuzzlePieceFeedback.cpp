// What the board shows of the words after a block comes to rest: a short glow for a word
// just finished, and a flash with a toast for the words a misplaced block spoils once the
// tray is empty (the only time the other mode says anything about wrong places).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/SoundMgr.h"
#include "board/BoardGenerator.h"
#include "model/StageRules.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/FrameClock.h"
#include "platform/Toast.h"

namespace wb {

void PuzzlePieceController::ShowWordsAfterFit(const model::Stage& before) {
  if (!stage_ || !Playing()) return;
  // The clear has its own celebration; a glow under it would only blur it.
  if (model::Solved(*stage_)) return;
  if (const std::vector<int> finished = model::NewlyCompleteWords(before, *stage_); !finished.empty()) {
    FlashWords(finished, views_.finishedColor);
    SoundMgr::Play("wordComplete");
  }
  if (model::AllPlaced(*stage_) && !model::AllPlaced(before)) {
    FlashWords(model::UnfinishedWords(*stage_), views_.misplacedColor);
    Toast::Show(MISPLACED_TOAST);
  }
}

// A cell under the held block shows where it would go; that tint wins over a flash.
bool PuzzlePieceController::Highlighted(const LetterBoard* cell) const {
  return std::find(highlightLetterBoards_.begin(), highlightLetterBoards_.end(), cell) != highlightLetterBoards_.end();
}

void PuzzlePieceController::StopFlash() {
  flash_.Stop();
  for (const Ref<LetterBoard>& cell : flashing_)
    if (cell) cell->SetOriginColor();
  flashing_.clear();
}

void PuzzlePieceController::FlashWords(const std::vector<int>& words, Color color) {
  if (!stage_ || !views_.boardGenerator) return;
  // A flash that is still running gives its cells back first, so none stays tinted.
  StopFlash();
  std::vector<Ref<LetterBoard>> cells;
  for (int w : words) {
    if (w < 0 || w >= static_cast<int>(stage_->words.size())) continue;
    for (const Index& at : stage_->words[static_cast<std::size_t>(w)].cells)
      if (LetterBoard* cell = views_.boardGenerator->GetLetterBoard(at.x, at.y))
        cells.push_back(cell->Handle<LetterBoard>());
  }
  flashing_ = cells;
  flash_ = Routines::Start(FlashCells(std::move(cells), color), this);
}

Routine PuzzlePieceController::FlashCells(std::vector<Ref<LetterBoard>> cells, Color color) {
  for (float t = 0; t < FLASH_SECONDS;) {
    t += FrameClock::DeltaTime();
    const float rise = std::sin(std::min(1.f, t / FLASH_SECONDS) * std::numbers::pi_v<float>);
    for (const Ref<LetterBoard>& cell : cells)
      if (cell && !Highlighted(cell.Get())) cell->SetImageColor(Lerp(Color::White(), color, rise));
    co_await NextFrame{};
  }
  for (const Ref<LetterBoard>& cell : cells)
    if (cell && !Highlighted(cell.Get())) cell->SetOriginColor();
  flashing_.clear();
}

}  // namespace wb
