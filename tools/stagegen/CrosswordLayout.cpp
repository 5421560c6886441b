#include "stagegen/CrosswordLayout.h"

#include <algorithm>

namespace wb {

CrosswordLayout::CrosswordLayout(const std::vector<WordEntry>& entries) : entries(entries) {
  across.fill(-1);
  down.fill(-1);
}

std::optional<CrosswordLayout::Fit> CrosswordLayout::Try(int entry, int x, int y, bool vertical) const {
  const auto& syllables = entries[entry].syllables;
  int length = static_cast<int>(syllables.size());
  int dx = vertical ? 0 : 1, dy = vertical ? 1 : 0;
  if (!IsInsideStageGrid(x, y) || !IsInsideStageGrid(x + dx * (length - 1), y + dy * (length - 1)))
    return std::nullopt;
  if (IsUsed(x - dx, y - dy) || IsUsed(x + dx * length, y + dy * length)) return std::nullopt;
  Fit fit;
  for (int k = 0; k < length; ++k) {
    int cx = x + dx * k, cy = y + dy * k;
    if (IsUsed(cx, cy)) {
      if (Letter(cx, cy) != syllables[k] || HasWord(cx, cy, vertical)) return std::nullopt;
      if (fit.crossings++ == 0) fit.firstCrossing = k;
    } else {
      // The sides of a new cell stay free, or the letters there would run into it.
      if (IsUsed(cx - dy, cy - dx) || IsUsed(cx + dy, cy + dx)) return std::nullopt;
      ++fit.newCells;
    }
  }
  if (fit.newCells == 0 || (fit.crossings == 0 && !words.empty())) return std::nullopt;
  return fit;
}

void CrosswordLayout::Place(int entry, int x, int y, bool vertical) {
  const auto& syllables = entries[entry].syllables;
  int index = static_cast<int>(words.size());
  words.push_back({entry, x, y, vertical});
  auto& added = addedSlots.emplace_back();
  for (int k = 0; k < static_cast<int>(syllables.size()); ++k) {
    int slot = WordGrid::Slot(x + (vertical ? 0 : k), y + (vertical ? k : 0));
    if (letter[slot].empty()) {
      letter[slot] = syllables[k];
      added.push_back(slot);
      ++cellCount;
    }
    (vertical ? down : across)[slot] = index;
  }
}

void CrosswordLayout::RemoveLast() {
  const PlacedWord word = words.back();
  int length = static_cast<int>(entries[word.entry].syllables.size());
  for (int k = 0; k < length; ++k) {
    int slot = WordGrid::Slot(word.x + (word.vertical ? 0 : k), word.y + (word.vertical ? k : 0));
    (word.vertical ? down : across)[slot] = -1;
  }
  for (int slot : addedSlots.back()) letter[slot].clear();
  cellCount -= static_cast<int>(addedSlots.back().size());
  addedSlots.pop_back();
  words.pop_back();
}

std::array<int, 4> CrosswordLayout::Bounds() const {
  if (words.empty()) return {0, 0, 0, 0};
  std::array<int, 4> bounds{STAGE_GRID_WIDTH, -1, STAGE_GRID_HEIGHT, -1};
  for (int y = 0; y < STAGE_GRID_HEIGHT; ++y)
    for (int x = 0; x < STAGE_GRID_WIDTH; ++x)
      if (IsUsed(x, y)) {
        bounds[0] = std::min(bounds[0], x), bounds[1] = std::max(bounds[1], x);
        bounds[2] = std::min(bounds[2], y), bounds[3] = std::max(bounds[3], y);
      }
  return bounds;
}

std::vector<MapData> CrosswordLayout::ToMapData() const {
  std::vector<PlacedWord> ordered = words;
  std::stable_sort(ordered.begin(), ordered.end(), [](const PlacedWord& a, const PlacedWord& b) {
    if (a.vertical != b.vertical) return !a.vertical;
    return a.vertical ? std::pair(a.x, a.y) < std::pair(b.x, b.y) : std::pair(a.y, a.x) < std::pair(b.y, b.x);
  });
  std::vector<MapData> out;
  for (const auto& word : ordered) {
    const WordEntry& entry = entries[word.entry];
    MapData data;
    data.ask = entry.clue;
    data.answer = entry.answer;
    for (int k = 0; k < static_cast<int>(entry.syllables.size()); ++k)
      data.infos.push_back({word.x + (word.vertical ? 0 : k), word.y + (word.vertical ? k : 0), entry.syllables[k]});
    out.push_back(std::move(data));
  }
  return out;
}

}  // namespace wb
