#pragma once
// Reads a stage's piece document (JSON) into its blocks.
//
// The document is one array of blocks; a block is an object whose member "cellDatas" is an
// array of cells, each with the members "x", "y" (integers) and "letter" (a string).
// Members are matched by name; others are ignored.
#include <string>
#include <string_view>
#include <vector>

#include "content/PuzzlePieceData.h"

namespace wb {

class PieceDocumentReader {
 public:
  /// The blocks in document order. Throws StageDocumentError naming `stageName` when the
  /// text is not JSON, a member is missing or of the wrong kind, a coordinate is not an
  /// integer, a block has no cells, or a cell lies outside the grid.
  static std::vector<PuzzlePieceData> Read(std::string_view text, const std::string& stageName);
};

}  // namespace wb
