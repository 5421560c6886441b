#include "model/StageSnapshot.h"

#include <algorithm>

#include "model/StageRules.h"

namespace wb::model {
namespace {

void Warn(std::vector<std::string>* warnings, std::string text) {
  if (warnings) warnings->push_back(std::move(text));
}

// Whether a saved record can stand as it is: one entry per cell, all on the grid or all off
// it, no cell named twice or already taken (marked in `claimed` when usable), and in the
// check mode exactly the block's own cells.
bool SavedPlaceUsable(const PuzzleFitData& r, const Block& block, GameMode mode, std::vector<bool>& claimed) {
  const std::size_t cells = block.home.size();
  if (r.boardIndices.size() != cells || r.boardStates.size() != cells) return false;
  if (!r.IsFitted())
    return std::all_of(r.boardIndices.begin(), r.boardIndices.end(),
                       [](const Index& at) { return at == PuzzleFitData::NOT_ON_BOARD; });
  // A placed block cannot be lifted in the check mode: anywhere but its own place it would
  // stay wrong for good.
  for (std::size_t k = 0; k < cells; ++k) {
    const Index& at = r.boardIndices[k];
    if (!Inside(at)) return false;
    if (mode == GameMode::Check && at != block.home[k]) return false;
  }
  // Claimed as it goes, so a record naming one cell twice is refused like two blocks on it.
  std::vector<int> taken;
  for (const Index& at : r.boardIndices) {
    const int cell = CellNumber(at);
    if (claimed[static_cast<std::size_t>(cell)]) {
      for (int t : taken) claimed[static_cast<std::size_t>(t)] = false;
      return false;
    }
    claimed[static_cast<std::size_t>(cell)] = true;
    taken.push_back(cell);
  }
  return true;
}

// False when some record had to start afresh: the moves that led to it no longer apply.
bool RestorePlaces(Stage& stage, std::vector<PuzzleFitData> records, std::vector<std::string>* warnings) {
  const std::size_t n = stage.blocks.size();
  const bool countMatched = records.size() == n;
  if (!countMatched) {
    Warn(warnings, "the saved stage has " + std::to_string(records.size()) + " block records for " + std::to_string(n) +
                       " blocks; the blocks start in the tray");
    records.resize(n);
  }
  std::vector<bool> claimed(CELL_COUNT, false);
  std::string refused;
  for (std::size_t i = 0; i < n; ++i) {
    Block& block = stage.blocks[i];
    PuzzleFitData& r = records[i];
    if (SavedPlaceUsable(r, block, stage.mode, claimed)) {
      block.fit = std::move(r);
      continue;
    }
    if (!r.boardIndices.empty() || !r.boardStates.empty()) refused += (refused.empty() ? "" : ", ") + std::to_string(i);
    block.fit = PuzzleFitData::BasicData(static_cast<int>(i), static_cast<int>(block.home.size()));
  }
  if (!refused.empty())
    Warn(warnings, "the saved places of blocks " + refused + " do not fit them; they start in the tray");
  return refused.empty() && countMatched;
}

bool StepFits(const Stage& stage, const UndoStep& step) {
  if (step.block < 0 || step.block >= static_cast<int>(stage.blocks.size())) return false;
  const std::size_t cells = stage.blocks[static_cast<std::size_t>(step.block)].home.size();
  if (step.place.size() != cells) return false;
  return std::all_of(step.place.begin(), step.place.end(),
                     [](Index at) { return Inside(at) || at == PuzzleFitData::NOT_ON_BOARD; });
}

void RestoreMarks(Stage& stage, const std::vector<LetterBoardCS>& marks, std::vector<std::string>* warnings) {
  // A longer list than the grid applies only its first 90 entries.
  const int count = std::min(static_cast<int>(marks.size()), CELL_COUNT);
  int refused = 0;
  for (int i = 0; i < count; ++i) {
    Cell& cell = stage.At(CellAt(i));
    LetterBoardCS mark = marks[static_cast<std::size_t>(i)];
    if (!CanHold(cell, mark)) {
      ++refused;
      mark = LetterBoardCS::None;
    }
    cell.mark = mark;
  }
  if (refused > 0)
    Warn(warnings, "the saved stage marks " + std::to_string(refused) +
                       " cells in a way the stage does not allow (a hidden word cell or a hint off the words); "
                       "they start unmarked");
}

}  // namespace

SaveData ToSnapshot(const Stage& stage) {
  SaveData snapshot;
  snapshot.elapsedTime = stage.elapsed;
  snapshot.gameMode = stage.mode;
  auto& records = snapshot.puzzleFitDatas.emplace();
  records.reserve(stage.blocks.size());
  for (const Block& block : stage.blocks) records.push_back(block.fit);
  auto& marks = snapshot.boardStates.emplace();
  marks.reserve(CELL_COUNT);
  for (const Cell& cell : stage.cells) marks.push_back(cell.mark);
  if (!stage.undo.empty()) snapshot.undoSteps = stage.undo;
  return snapshot;
}

Stage FromSnapshot(Stage fresh, const SaveData& snapshot, std::vector<std::string>* warnings) {
  fresh.mode = snapshot.gameMode;
  fresh.elapsed = snapshot.elapsedTime;
  const bool placesKept = !snapshot.puzzleFitDatas || RestorePlaces(fresh, *snapshot.puzzleFitDatas, warnings);
  if (snapshot.boardStates) RestoreMarks(fresh, *snapshot.boardStates, warnings);
  if (snapshot.undoSteps && !snapshot.undoSteps->empty()) {
    const auto& steps = *snapshot.undoSteps;
    const bool fit = std::all_of(steps.begin(), steps.end(), [&](const UndoStep& s) { return StepFits(fresh, s); });
    // A history is kept whole or not at all: half of one would take back other moves.
    if (placesKept && fit) fresh.undo = steps;
    else Warn(warnings, "the saved stage's moves do not fit its blocks; they can no longer be taken back");
  }
  return fresh;
}

}  // namespace wb::model
