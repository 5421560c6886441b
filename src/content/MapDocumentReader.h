#pragma once
// Reads a stage's map document (XML) into its words.
//
// The document is read by position only: the root's children are the words; a word's first
// child is its body, whose children 0, 1 and 2 are the clue, the answer and the cell list;
// each cell carries its column and row as attributes 0 and 1 and its letter as text. Names
// of elements and attributes are never looked at. Whitespace-only text between elements is
// dropped; comments and processing instructions inside the root count as nodes.
#include <string>
#include <string_view>
#include <vector>

#include "content/MapData.h"

namespace wb {

class MapDocumentReader {
 public:
  /// The words in document order. Throws StageDocumentError naming `stageName` when the
  /// text is not XML, a word body has fewer than three children, a cell has fewer than two
  /// attributes or a coordinate that is not an integer, a word has fewer than two cells, or
  /// a cell lies outside the grid.
  static std::vector<MapData> Read(std::string_view text, const std::string& stageName);
};

}  // namespace wb
