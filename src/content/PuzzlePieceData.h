#pragma once
// One block as the piece document describes it: its cells at their answer places.
#include <memory>
#include <vector>

#include "content/CellData.h"

namespace wb {

class PuzzlePieceData {
 public:
  explicit PuzzlePieceData(std::vector<std::shared_ptr<CellData>> cellDatas) : cellDatas(std::move(cellDatas)) {}

  /// In document order; saved placements refer to a cell by its position here.
  std::vector<std::shared_ptr<CellData>> cellDatas;
};

}  // namespace wb
