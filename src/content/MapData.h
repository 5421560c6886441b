#pragma once
// One word of a stage's map: its clue, its answer and the grid cells it occupies.
#include <string>
#include <vector>

namespace wb {

struct MapData {
  /// One cell of the word.
  struct Info {
    int xIndex = 0;  ///< column
    int yIndex = 0;  ///< row
    std::string letter;
  };

  std::string ask;          ///< the clue the hints show
  std::string answer;       ///< the word itself
  std::vector<Info> infos;  ///< the word's cells, in document order
};

}  // namespace wb
