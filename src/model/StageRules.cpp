#include "model/StageRules.h"

#include <algorithm>
#include <climits>

namespace wb::model {
namespace {

bool WordCell(const Stage& stage, Index at) { return Inside(at) && stage.At(at).kind != CellKind::Unused; }

bool ValidBlock(const Stage& stage, int block) { return block >= 0 && block < static_cast<int>(stage.blocks.size()); }

void SetPlace(Stage& stage, int block, std::vector<Index> place) {
  PuzzleFitData& fit = stage.blocks[static_cast<std::size_t>(block)].fit;
  if (fit.boardIndices == place) return;
  stage.undo.push_back({block, fit.boardIndices});
  fit.boardIndices = std::move(place);
}

// Whether the block can lie on these cells again: a place taken back must still have room.
bool PlaceUsable(const Stage& stage, int block, const std::vector<Index>& place) {
  const Block& b = stage.blocks[static_cast<std::size_t>(block)];
  if (place.size() != b.home.size()) return false;
  PuzzleFitData probe = b.fit;
  probe.boardIndices = place;
  if (!probe.IsFitted())
    return std::all_of(place.begin(), place.end(), [](Index at) { return at == PuzzleFitData::NOT_ON_BOARD; });
  if (stage.mode == GameMode::Check && place != b.home) return false;
  return std::all_of(place.begin(), place.end(), [&](Index at) { return HasRoom(stage, at, block); });
}

}  // namespace

Stage MakeStage(const std::vector<MapData>& words, const std::vector<PuzzlePieceData>& blocks, GameMode mode) {
  Stage stage;
  stage.mode = mode;
  for (int i = 0; i < static_cast<int>(words.size()); ++i) {
    const MapData& data = words[static_cast<std::size_t>(i)];
    Word word{data.ask, data.answer, {}, Direction::Across};
    if (data.infos.size() >= 2) {
      word.direction = data.infos[0].xIndex == data.infos[1].xIndex ? Direction::Down : Direction::Across;
      for (const auto& info : data.infos) {
        const Index at{info.xIndex, info.yIndex};
        if (!Inside(at)) break;
        Cell& cell = stage.At(at);
        cell.letter = info.letter;
        cell.kind = CellKind::Given;
        (word.direction == Direction::Down ? cell.down : cell.across) = i;
        word.cells.push_back(at);
      }
    }
    // Word numbers are document positions, so every word keeps its place in the list.
    stage.words.push_back(std::move(word));
  }
  for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
    Block block;
    for (const auto& data : blocks[static_cast<std::size_t>(i)].cellDatas) {
      block.home.push_back({data->x, data->y});
      block.letters.push_back(data->letter);
      if (Inside({data->x, data->y})) stage.At({data->x, data->y}).kind = CellKind::ToFill;
    }
    block.fit = PuzzleFitData::BasicData(i, static_cast<int>(block.home.size()));
    stage.blocks.push_back(std::move(block));
  }
  return stage;
}

IndexRect HomeRect(const Block& block) {
  IndexRect rect(INT_MAX, 0, INT_MAX, 0);
  for (Index at : block.home) {
    rect.xMin = std::min(rect.xMin, at.x);
    rect.yMin = std::min(rect.yMin, at.y);
    rect.xMax = std::max(rect.xMax, at.x);
    rect.yMax = std::max(rect.yMax, at.y);
  }
  return rect;
}

std::vector<Index> TargetCells(const Stage& stage, int block, Index topLeft) {
  if (!ValidBlock(stage, block)) return {};
  const Block& b = stage.blocks[static_cast<std::size_t>(block)];
  const IndexRect home = HomeRect(b);
  std::vector<Index> cells;
  cells.reserve(b.home.size());
  for (Index at : b.home) cells.push_back({topLeft.x + at.x - home.xMin, topLeft.y + at.y - home.yMin});
  return cells;
}

int BlockAt(const Stage& stage, Index at) {
  for (int i = 0; i < static_cast<int>(stage.blocks.size()); ++i) {
    const PuzzleFitData& fit = stage.blocks[static_cast<std::size_t>(i)].fit;
    if (fit.IsFitted() && std::find(fit.boardIndices.begin(), fit.boardIndices.end(), at) != fit.boardIndices.end())
      return i;
  }
  return -1;
}

bool HasRoom(const Stage& stage, Index at, int block) {
  if (!Inside(at)) return false;
  const Cell& cell = stage.At(at);
  if (cell.kind == CellKind::Given || cell.mark == LetterBoardCS::Hide) return false;
  const int lying = BlockAt(stage, at);
  return lying == -1 || lying == block;
}

Verdict Judge(const Stage& stage, int block, Index topLeft) {
  if (!ValidBlock(stage, block)) return Verdict::NoRoom;
  const std::vector<Index> targets = TargetCells(stage, block, topLeft);
  if (targets.empty()) return Verdict::NoRoom;
  for (Index at : targets)
    if (!HasRoom(stage, at, block)) return Verdict::NoRoom;
  return targets == stage.blocks[static_cast<std::size_t>(block)].home ? Verdict::Right : Verdict::Wrong;
}

bool Accepts(GameMode mode, Verdict verdict) {
  return verdict == Verdict::Right || (verdict == Verdict::Wrong && mode == GameMode::NonCheck);
}

Stage Place(Stage stage, int block, Index topLeft) {
  if (!Accepts(stage.mode, Judge(stage, block, topLeft))) return stage;
  SetPlace(stage, block, TargetCells(stage, block, topLeft));
  return stage;
}

Stage Lift(Stage stage, int block) {
  if (!ValidBlock(stage, block) || !stage.blocks[static_cast<std::size_t>(block)].fit.IsFitted()) return stage;
  const std::size_t cells = stage.blocks[static_cast<std::size_t>(block)].fit.boardIndices.size();
  SetPlace(stage, block, std::vector<Index>(cells, PuzzleFitData::NOT_ON_BOARD));
  return stage;
}

Stage Undo(Stage stage) {
  while (!stage.undo.empty()) {
    UndoStep step = std::move(stage.undo.back());
    stage.undo.pop_back();
    if (!ValidBlock(stage, step.block) || !PlaceUsable(stage, step.block, step.place)) continue;
    auto& place = stage.blocks[static_cast<std::size_t>(step.block)].fit.boardIndices;
    // A step that would change nothing (its block is back where it was) is no step to see.
    if (place == step.place) continue;
    place = std::move(step.place);
    break;
  }
  return stage;
}

bool CanUndo(const Stage& stage) { return !stage.undo.empty(); }

bool BlockRight(const Stage& stage, int block) {
  if (!ValidBlock(stage, block)) return false;
  const Block& b = stage.blocks[static_cast<std::size_t>(block)];
  return b.fit.boardIndices == b.home;
}

bool CellComplete(const Stage& stage, Index at) {
  if (!Inside(at)) return false;
  const Cell& cell = stage.At(at);
  if (cell.kind == CellKind::Given || cell.mark == LetterBoardCS::Hint) return true;
  const int block = BlockAt(stage, at);
  return block != -1 && BlockRight(stage, block);
}

bool WordComplete(const Stage& stage, int word) {
  if (word < 0 || word >= static_cast<int>(stage.words.size())) return false;
  const auto& cells = stage.words[static_cast<std::size_t>(word)].cells;
  return !cells.empty() && std::all_of(cells.begin(), cells.end(), [&](Index at) { return CellComplete(stage, at); });
}

namespace {
// The block cell whose own place is `at`, marked by a bought meaning.
LetterBoardCS* HomeMark(Stage& stage, Index at) {
  for (Block& block : stage.blocks)
    for (std::size_t k = 0; k < block.home.size(); ++k)
      if (block.home[k] == at) {
        if (block.fit.boardStates.size() < block.home.size())
          block.fit.boardStates.resize(block.home.size(), LetterBoardCS::None);
        return &block.fit.boardStates[k];
      }
  return nullptr;
}
bool HomeMarked(const Stage& stage, Index at) {
  for (const Block& block : stage.blocks)
    for (std::size_t k = 0; k < block.home.size(); ++k)
      if (block.home[k] == at)
        return k < block.fit.boardStates.size() && block.fit.boardStates[k] == LetterBoardCS::Hint;
  return false;
}
bool ValidWord(const Stage& stage, int word) { return word >= 0 && word < static_cast<int>(stage.words.size()); }
}  // namespace

bool MeaningKnown(const Stage& stage, int word) {
  if (!ValidWord(stage, word)) return false;
  if (stage.mode == GameMode::Check) return WordComplete(stage, word);
  const auto& cells = stage.words[static_cast<std::size_t>(word)].cells;
  return !cells.empty() && std::all_of(cells.begin(), cells.end(), [&](Index at) {
    const Cell& cell = stage.At(at);
    return cell.kind == CellKind::Given || cell.mark == LetterBoardCS::Hint || HomeMarked(stage, at);
  });
}

Stage BuyMeaning(Stage stage, int word) {
  if (!ValidWord(stage, word)) return stage;
  for (Index at : stage.words[static_cast<std::size_t>(word)].cells) {
    if (!Inside(at)) continue;
    Cell& cell = stage.At(at);
    if (stage.mode == GameMode::Check) {
      if (CanHold(cell, LetterBoardCS::Hint)) cell.mark = LetterBoardCS::Hint;
    } else if (cell.kind == CellKind::ToFill) {
      if (LetterBoardCS* mark = HomeMark(stage, at)) *mark = LetterBoardCS::Hint;
    } else if (cell.kind == CellKind::Given) {
      cell.mark = LetterBoardCS::Hint;  // a given letter never moves: the grid keeps its mark
    }
  }
  return stage;
}

bool AllPlaced(const Stage& stage) {
  return std::all_of(stage.blocks.begin(), stage.blocks.end(), [](const Block& b) { return b.fit.IsFitted(); });
}

std::vector<int> NewlyCompleteWords(const Stage& before, const Stage& after) {
  std::vector<int> words;
  for (int w = 0; w < static_cast<int>(after.words.size()); ++w)
    if (WordComplete(after, w) && !WordComplete(before, w)) words.push_back(w);
  return words;
}

std::vector<int> UnfinishedWords(const Stage& stage) {
  std::vector<int> words;
  for (int w = 0; w < static_cast<int>(stage.words.size()); ++w)
    if (!WordComplete(stage, w)) words.push_back(w);
  return words;
}

std::vector<Index> WordRun(const Stage& stage, Index at, Direction direction) {
  const int dx = direction == Direction::Across ? 1 : 0;
  const int dy = 1 - dx;
  std::vector<Index> run{at};
  for (int k = 1; WordCell(stage, {at.x - k * dx, at.y - k * dy}); ++k) run.push_back({at.x - k * dx, at.y - k * dy});
  for (int k = 1; WordCell(stage, {at.x + k * dx, at.y + k * dy}); ++k) run.push_back({at.x + k * dx, at.y + k * dy});
  return run;
}

bool RunComplete(const Stage& stage, Index at, Direction direction) {
  const std::vector<Index> run = WordRun(stage, at, direction);
  return std::all_of(run.begin(), run.end(), [&](Index c) { return CellComplete(stage, c); });
}

IndexRect WordExtents(const Stage& stage, Index at) {
  int left = at.x;
  while (left >= 0 && WordCell(stage, {left, at.y})) --left;
  int right = at.x;
  while (right < GRID_WIDTH && WordCell(stage, {right, at.y})) ++right;
  int up = at.y;
  while (up >= 0 && WordCell(stage, {at.x, up})) --up;
  int down = at.y;
  while (down < GRID_HEIGHT && WordCell(stage, {at.x, down})) ++down;
  return IndexRect(std::min(at.x, left + 1), std::max(at.x, right - 1), std::min(at.y, up + 1),
                   std::max(at.y, down - 1));
}

std::optional<int> WordAt(const Stage& stage, Index at, Direction preferred) {
  if (!Inside(at)) return std::nullopt;
  const Cell& cell = stage.At(at);
  const int first = preferred == Direction::Across ? cell.across : cell.down;
  const int second = preferred == Direction::Across ? cell.down : cell.across;
  if (first != -1) return first;
  if (second != -1) return second;
  return std::nullopt;
}

bool Solved(const Stage& stage) {
  for (int i = 0; i < static_cast<int>(stage.blocks.size()); ++i)
    if (!BlockRight(stage, i)) return false;
  return true;
}

std::vector<Index> FreeCells(const Stage& stage) {
  std::vector<Index> free;
  for (int n = 0; n < CELL_COUNT; ++n) {
    const Index at = CellAt(n);
    const Cell& cell = stage.At(at);
    if (cell.kind == CellKind::Unused && cell.mark == LetterBoardCS::None && BlockAt(stage, at) == -1)
      free.push_back(at);
  }
  return free;
}

std::vector<Index> StartHideCells(const Stage& stage, const RandomRange& random) {
  std::vector<Index> free = FreeCells(stage);
  // Computed in single precision, as the share has always been: 20 free cells hide 7.
  const int n = static_cast<int>(static_cast<float>(free.size()) * START_HIDE_SHARE);
  std::vector<Index> hidden;
  for (int i = 0; i < n; ++i) {
    const int k = random(0, static_cast<int>(free.size()));
    hidden.push_back(free[static_cast<std::size_t>(k)]);
    free.erase(free.begin() + k);
  }
  return hidden;
}

std::vector<Index> BombCells(const Stage& stage, const RandomRange& random) {
  std::vector<Index> free = FreeCells(stage);
  if (static_cast<int>(free.size()) < BOMB_SIZE) return {};
  // The whole list is shuffled (from the end, each cell swapped with one at or before it)
  // and its first cells taken, so a seeded game draws the same cells as it always has.
  for (int n = static_cast<int>(free.size()); n > 1;) {
    const int k = random(0, n);
    --n;
    if (k != n) std::swap(free[static_cast<std::size_t>(k)], free[static_cast<std::size_t>(n)]);
  }
  free.resize(BOMB_SIZE);
  return free;
}

Stage Hide(Stage stage, const std::vector<Index>& cells) {
  for (Index at : cells)
    if (Inside(at)) stage.At(at).mark = LetterBoardCS::Hide;
  return stage;
}

bool CanHold(const Cell& cell, LetterBoardCS mark) {
  const bool wordCell = cell.kind != CellKind::Unused;
  switch (mark) {
    case LetterBoardCS::None: return true;
    // Only free cells vanish: a hidden word cell could never take its block.
    case LetterBoardCS::Hide: return !wordCell;
    case LetterBoardCS::Hint: return wordCell;
  }
  return false;
}

}  // namespace wb::model
