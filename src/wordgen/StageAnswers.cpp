/*
 * Keeps running tallies of the answers in one stage, so a candidate is tested by lookups instead
 * of against each answer in turn. Admits only reads the tallies; Add and Remove both go through
 * Change, which applies a word's contribution with opposite signs. Pieces are tallied in hash
 * tables, syllables in arrays indexed by code.
 */
#include "wordgen/StageAnswers.h"

#include "wordgen/ContentTargets.h"

namespace wb {

// The slot count must be a power of two, because Home and the probes wrap with size - 1 as a mask;
// Grow keeps this by doubling.
StageAnswers::PieceCounts::PieceCounts(std::size_t slots) : keys(slots, EMPTY), counts(slots, 0) {}

// Gives the piece's slot, or the empty one where it would go. The walk ends because Change keeps
// at least half the slots empty.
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
    // With 256 slots the 128th piece still fits and the 129th doubles the table; the keys are then
    // rehashed, so the slot found before is stale.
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
    // A piece stays if its home lies after the gap and no later than its own slot, counted round
    // the table's end. With 8 slots, a gap at 6 and a piece at 1, home 7 stays, but home 5 moves,
    // since its probe would now stop at the gap.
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

namespace {

/// Calls visit(code) once for each syllable the word holds, and atEnd(code) once for each it
/// holds at its start or its end.
template <typename Visit, typename AtEnd>
bool EachSyllable(const WordIndex::Word& word, Visit visit, AtEnd atEnd) {
  for (int k = 0; k < word.length; ++k) {
    bool seen = false;
    for (int j = 0; j < k && !seen; ++j) seen = word.codes[j] == word.codes[k];
    if (!seen && !visit(word.codes[k])) return false;
  }
  if (!atEnd(word.codes[0])) return false;
  // A word with the same syllable at both ends reports it once, so it counts as one answer.
  return word.codes[0] == word.Last() || atEnd(word.Last());
}

}  // namespace

StageAnswers::StageAnswers(const WordIndex& index)
    : index(index),
      inStage(static_cast<std::size_t>(index.Size()), false),
      endings(WordIndex::SYLLABLE_CODES, 0),
      holding(WordIndex::SYLLABLE_CODES, 0),
      atEnds(WordIndex::SYLLABLE_CODES, 0),
      pieces(256),
      cluePieces(2048) {}

bool StageAnswers::Admits(int entry) const {
  const WordIndex::Word& word = index[entry];
  if (inStage[static_cast<std::size_t>(entry)]) return false;
  if (word.sibling >= 0 && inStage[static_cast<std::size_t>(word.sibling)]) return false;
  if (endings[word.Last()] >= ContentTargets::MAX_SAME_ENDING) return false;
  // The cheap counts per syllable first; the clue's pieces, many and looked up in a table, last.
  if (!EachSyllable(
          word, [&](WordIndex::Code code) { return holding[code] < ContentTargets::MAX_SHARING_SYLLABLE; },
          [&](WordIndex::Code code) { return atEnds[code] < ContentTargets::MAX_THEME; }))
    return false;
  for (int other : word.keptApart)
    if (inStage[static_cast<std::size_t>(other)]) return false;
  for (auto piece : word.pieces)
    if (pieces.Count(piece) > 0 || cluePieces.Count(piece) > 0) return false;
  // Two clues may share a piece; only a clue against an answer is refused.
  for (auto piece : word.cluePieces)
    if (pieces.Count(piece) > 0) return false;
  return true;
}

void StageAnswers::Change(int entry, int by) {
  // The word is read from the index again, so it must be the same at Remove as at Add, or the
  // tallies drift.
  const WordIndex::Word& word = index[entry];
  inStage[static_cast<std::size_t>(entry)] = by > 0;
  endings[word.Last()] = static_cast<std::uint8_t>(endings[word.Last()] + by);
  for (auto piece : word.pieces) pieces.Change(piece, by);
  for (auto piece : word.cluePieces) cluePieces.Change(piece, by);
  EachSyllable(
      word, [&](WordIndex::Code code) { return holding[code] = static_cast<std::uint8_t>(holding[code] + by), true; },
      [&](WordIndex::Code code) { return atEnds[code] = static_cast<std::uint8_t>(atEnds[code] + by), true; });
}

void StageAnswers::Add(int entry) { Change(entry, 1); }
void StageAnswers::Remove(int entry) { Change(entry, -1); }

}  // namespace wb
