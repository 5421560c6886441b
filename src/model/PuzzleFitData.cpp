#include "model/PuzzleFitData.h"

#include <algorithm>

namespace wb {

PuzzleFitData PuzzleFitData::BasicData(int index, int size) {
  PuzzleFitData data;
  data.index = index;
  data.notFitIndex = index;
  const auto count = static_cast<std::size_t>(std::max(size, 0));
  data.boardIndices.assign(count, NOT_ON_BOARD);
  data.boardStates.assign(count, LetterBoardCS::None);
  return data;
}

bool PuzzleFitData::IsFitted() const { return !boardIndices.empty() && boardIndices.front().x != NOT_ON_BOARD.x; }

void PuzzleFitData::SetNotFit() { std::fill(boardIndices.begin(), boardIndices.end(), NOT_ON_BOARD); }

}  // namespace wb
