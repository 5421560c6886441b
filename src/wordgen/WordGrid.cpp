#include "wordgen/WordGrid.h"

namespace wb {

WordGrid::WordGrid(const std::vector<MapData>& words) {
  across.fill(-1);
  down.fill(-1);
  for (int i = 0; i < static_cast<int>(words.size()); ++i) {
    const MapData& word = words[i];
    if (word.infos.size() < 2) continue;
    bool vertical = IsVertical(word);
    for (const auto& info : word.infos) {
      if (!IsInsideStageGrid(info.xIndex, info.yIndex)) continue;
      int slot = Slot(info.xIndex, info.yIndex);
      used[slot] = true;
      letter[slot] = info.letter;
      int& owner = vertical ? down[slot] : across[slot];
      if (owner < 0) owner = i;
    }
  }
}

bool WordGrid::IsVertical(const MapData& word) {
  return word.infos.size() >= 2 && word.infos[0].xIndex == word.infos[1].xIndex;
}

int WordGrid::WordCellCount() const {
  int count = 0;
  for (bool u : used) count += u ? 1 : 0;
  return count;
}

}  // namespace wb
