#pragma once
// Where one block lies now: the placement record that a stage snapshot stores. Entry k of
// both arrays belongs to cell k of the block, in the order of the piece document.
#include <cstdint>
#include <vector>

#include "model/Index.h"
#include "model/LetterBoardCS.h"

namespace wb {

struct PuzzleFitData {
  /// The cell position every entry of `boardIndices` holds while the block is off the board.
  static constexpr Index NOT_ON_BOARD{-1, -1};

  std::int32_t index = 0;                  // the block's position in the piece document
  std::vector<Index> boardIndices;         // the board cell under each cell of the block
  std::int32_t notFitIndex = -1;           // the document position for records made by BasicData
  std::vector<LetterBoardCS> boardStates;  // per-cell mark: None, or Hint once hinted

  /// An empty record: index 0, notFitIndex -1, no cells (a reader then fills it).
  PuzzleFitData() = default;

  /// A new stage's record for the block at `index` with `size` cells, off the board.
  static PuzzleFitData BasicData(int index, int size);

  /// The block lies on the board. A record without cells is never fitted.
  bool IsFitted() const;
  /// Takes the block off the board; its hint marks stay.
  void SetNotFit();

  friend bool operator==(const PuzzleFitData&, const PuzzleFitData&) = default;
};

}  // namespace wb
