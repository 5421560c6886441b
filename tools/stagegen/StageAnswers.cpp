#include "stagegen/StageAnswers.h"

#include "stagegen/ContentTargets.h"

namespace wb {

StageAnswers::PieceCounts::PieceCounts(std::size_t slots) : keys(slots, EMPTY), counts(slots, 0) {}

std::size_t StageAnswers::PieceCounts::SlotOf(WordIndex::Piece piece) const {
  std::size_t slot = Home(piece);
  while (keys[slot] != EMPTY && keys[slot] != piece) slot = (slot + 1) & (keys.size() - 1);
  return slot;
}

int StageAnswers::PieceCounts::Count(WordIndex::Piece piece) const {
  std::size_t slot = SlotOf(piece);
  return keys[slot] == piece ? counts[slot] : 0;
}

void StageAnswers::PieceCounts::Change(WordIndex::Piece piece, int by) {
  std::size_t slot = SlotOf(piece);
  if (keys[slot] == EMPTY) {
    if (2 * (used + 1) > keys.size()) {
      Grow();
      slot = SlotOf(piece);
    }
    keys[slot] = piece, counts[slot] = 0, ++used;
  }
  counts[slot] += by;
  if (counts[slot] == 0) Erase(slot);
}

void StageAnswers::PieceCounts::Erase(std::size_t slot) {
  // Linear probing: the pieces after the gap move back into it where their home allows.
  std::size_t mask = keys.size() - 1;
  keys[slot] = EMPTY, --used;
  for (std::size_t next = (slot + 1) & mask; keys[next] != EMPTY; next = (next + 1) & mask) {
    std::size_t home = Home(keys[next]);
    bool stays = slot <= next ? (slot < home && home <= next) : (slot < home || home <= next);
    if (stays) continue;
    keys[slot] = keys[next], counts[slot] = counts[next];
    keys[next] = EMPTY;
    slot = next;
  }
}

void StageAnswers::PieceCounts::Grow() {
  std::vector<WordIndex::Piece> oldKeys(keys.size() * 2, EMPTY);
  std::vector<int> oldCounts(counts.size() * 2, 0);
  oldKeys.swap(keys), oldCounts.swap(counts);
  for (std::size_t i = 0; i < oldKeys.size(); ++i)
    if (oldKeys[i] != EMPTY) {
      std::size_t slot = SlotOf(oldKeys[i]);
      keys[slot] = oldKeys[i], counts[slot] = oldCounts[i];
    }
}

StageAnswers::StageAnswers(const WordIndex& index)
    : index(index), inStage(static_cast<std::size_t>(index.Size()), false), endings(WordIndex::SYLLABLE_CODES, 0),
      pieces(256), starts(64), cluePieces(2048) {}

bool StageAnswers::Admits(int entry) const {
  const WordIndex::Word& word = index[entry];
  if (inStage[static_cast<std::size_t>(entry)]) return false;
  if (endings[word.Last()] >= ContentTargets::MAX_SAME_ENDING) return false;
  for (auto piece : word.pieces)
    if (pieces.Count(piece) > 0) return false;
  for (int other : word.keptApart)
    if (inStage[static_cast<std::size_t>(other)]) return false;
  if (cluePieces.Count(word.start) > 0) return false;
  for (auto piece : word.cluePieces)
    if (starts.Count(piece) > 0) return false;
  return true;
}

void StageAnswers::Change(int entry, int by) {
  const WordIndex::Word& word = index[entry];
  inStage[static_cast<std::size_t>(entry)] = by > 0;
  endings[word.Last()] = static_cast<std::uint8_t>(endings[word.Last()] + by);
  for (auto piece : word.pieces) pieces.Change(piece, by);
  starts.Change(word.start, by);
  for (auto piece : word.cluePieces) cluePieces.Change(piece, by);
}

void StageAnswers::Add(int entry) { Change(entry, 1); }
void StageAnswers::Remove(int entry) { Change(entry, -1); }

}  // namespace wb
