#pragma once
// One stage as its two documents hold it: the words of the map and the blocks.
#include <vector>

#include "content/MapData.h"
#include "content/PuzzlePieceData.h"

namespace wb {

struct Stage {
  std::vector<MapData> words;
  std::vector<PuzzlePieceData> blocks;
};

}  // namespace wb
