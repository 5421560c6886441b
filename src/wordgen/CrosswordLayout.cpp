/*
 * Keeps a figure of crossing words as a stack: a caller asks Fits, lays the word with Place and
 * takes words back newest first with RemoveLast. Three slot arrays hold each cell's letter code
 * and the across and down word through it, and the cell and crossing counts are kept in step with
 * them, so a search reads its figures without walking the grid. Place checks nothing itself, so it
 * relies on Fits having accepted the same arguments.
 */
#include "wordgen/CrosswordLayout.h"

#include <algorithm>

namespace wb {

CrosswordLayout::CrosswordLayout(const WordIndex& index) : index(index) {
  code.fill(EMPTY);
  across.fill(-1);
  down.fill(-1);
}

bool CrosswordLayout::Fits(int entry, int x, int y, bool vertical) const {
  const WordIndex::Word& word = index[entry];
  int dx = vertical ? 0 : 1, dy = vertical ? 1 : 0;
  if (!IsInsideStageGrid(x, y) || !IsInsideStageGrid(x + dx * (word.length - 1), y + dy * (word.length - 1)))
    return false;
  // IsUsed is false outside the grid, so a word that starts or ends at the border passes here.
  if (IsUsed(x - dx, y - dy) || IsUsed(x + dx * word.length, y + dy * word.length)) return false;
  int shared = 0, added = 0;
  for (int k = 0; k < word.length; ++k) {
    int cx = x + dx * k, cy = y + dy * k;
    if (IsUsed(cx, cy)) {
      // A matching letter is not enough: a word of the same direction through this cell would run
      // on into the new one.
      if (CodeAt(cx, cy) != word.codes[k] || HasWord(cx, cy, vertical)) return false;
      ++shared;
    } else {
      // The sides of a new cell stay free, or the letters there would run into it.
      if (IsUsed(cx - dy, cy - dx) || IsUsed(cx + dy, cy + dx)) return false;
      ++added;
    }
  }
  // Requiring an added cell refuses a word spelled entirely by letters already laid.
  return added > 0 && (shared > 0 || words.empty());
}

void CrosswordLayout::Place(int entry, int x, int y, bool vertical) {
  const WordIndex::Word& word = index[entry];
  int placed = static_cast<int>(words.size());
  words.push_back({entry, x, y, vertical, word.length});
  auto& added = addedSlots.emplace_back();
  for (int k = 0; k < word.length; ++k) {
    int slot = WordGrid::Slot(x + (vertical ? 0 : k), y + (vertical ? k : 0));
    // Only cells that were empty are noted as added; a shared letter belongs to the earlier word
    // too and must outlive this one.
    if (code[slot] == EMPTY) {
      code[slot] = word.codes[k];
      added.slots[static_cast<std::size_t>(added.count++)] = slot;
      ++cellCount;
    } else {
      ++crossings;
    }
    (vertical ? down : across)[slot] = placed;
  }
}

void CrosswordLayout::RemoveLast() {
  const PlacedWord word = words.back();
  for (int k = 0; k < word.length; ++k) {
    int slot = WordGrid::Slot(word.x + (word.vertical ? 0 : k), word.y + (word.vertical ? k : 0));
    (word.vertical ? down : across)[slot] = -1;
  }
  const AddedCells& added = addedSlots.back();
  for (int k = 0; k < added.count; ++k) code[added.slots[static_cast<std::size_t>(k)]] = EMPTY;
  cellCount -= added.count;
  // Place counted a crossing for each letter it did not add, so a word of 4 that added 3 cells
  // gives 1 back.
  crossings -= word.length - added.count;
  addedSlots.pop_back();
  words.pop_back();
}

std::array<int, 4> CrosswordLayout::Bounds() const {
  if (words.empty()) return {0, 0, 0, 0};
  // The limits start inside out, so the first word sets all four.
  std::array<int, 4> bounds{STAGE_GRID_WIDTH, -1, STAGE_GRID_HEIGHT, -1};
  for (const auto& word : words) {
    int x2 = word.vertical ? word.x : word.x + word.length - 1, y2 = word.vertical ? word.y + word.length - 1 : word.y;
    bounds[0] = std::min(bounds[0], word.x), bounds[1] = std::max(bounds[1], x2);
    bounds[2] = std::min(bounds[2], word.y), bounds[3] = std::max(bounds[3], y2);
  }
  return bounds;
}

std::vector<MapData> CrosswordLayout::ToMapData(const std::vector<WordEntry>& entries) const {
  std::vector<PlacedWord> ordered = words;
  std::stable_sort(ordered.begin(), ordered.end(), [](const PlacedWord& a, const PlacedWord& b) {
    if (a.vertical != b.vertical) return !a.vertical;
    return a.vertical ? std::pair(a.x, a.y) < std::pair(b.x, b.y) : std::pair(a.y, a.x) < std::pair(b.y, b.x);
  });
  std::vector<MapData> out;
  for (const auto& word : ordered) {
    const WordEntry& entry = entries[static_cast<std::size_t>(word.entry)];
    MapData data;
    data.ask = entry.clue;
    data.answer = entry.answer;
    // The layout holds only codes, so the text comes from the entry, and a shared cell is written
    // once in each of its words.
    for (int k = 0; k < static_cast<int>(entry.syllables.size()); ++k)
      data.infos.push_back({word.x + (word.vertical ? 0 : k), word.y + (word.vertical ? k : 0), entry.syllables[k]});
    out.push_back(std::move(data));
  }
  return out;
}

}  // namespace wb
