#pragma once
// The answers placed in one stage so far, kept so that a candidate can be checked against
// all of them at once: the two-syllable pieces they hold, the pieces their clues hold, the
// syllables they hold and hold at their ends, and the entries themselves.
#include <cstdint>
#include <vector>

#include "wordgen/WordIndex.h"

namespace wb {

class StageAnswers {
 public:
  explicit StageAnswers(const WordIndex& index);

  /// Whether the entry may join: no piece shared, not kept apart from one of them nor the
  /// other listing of one, no clue on either side holding a two-syllable piece of the other
  /// answer, and each of its syllables in fewer answers than allowed (anywhere, at an end,
  /// as the last).
  bool Admits(int entry) const;
  void Add(int entry);
  /// Takes back an entry added before (in any order).
  void Remove(int entry);

 private:
  /// A multiset of pieces in an open-addressed table that grows as it fills; a piece whose
  /// count falls to 0 leaves the table.
  class PieceCounts {
   public:
    explicit PieceCounts(std::size_t slots);
    int Count(WordIndex::Piece piece) const;
    void Change(WordIndex::Piece piece, int by);

   private:
    static constexpr WordIndex::Piece EMPTY = 0xFFFFFFFFu;
    std::size_t Home(WordIndex::Piece piece) const {
      return static_cast<std::size_t>(piece * 2654435761u) & (keys.size() - 1);
    }
    std::size_t SlotOf(WordIndex::Piece piece) const;
    void Erase(std::size_t slot);
    void Grow();
    std::vector<WordIndex::Piece> keys;
    std::vector<int> counts;
    std::size_t used = 0;
  };

  void Change(int entry, int by);

  const WordIndex& index;
  std::vector<bool> inStage;
  std::vector<std::uint8_t> endings, holding, atEnds;  // per syllable code: answers
  PieceCounts pieces, cluePieces;
};

}  // namespace wb
