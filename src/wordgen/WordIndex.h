#pragma once
// The word bank as the generator searches it: answers as syllable codes, found by the
// letters a slot of the grid already holds, with what a stage's rules ask of each entry
// worked out once.
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "wordgen/WordBank.h"

namespace wb {

class WordIndex {
 public:
  /// A Hangul syllable as its distance from 가; every syllable of the bank is one.
  using Code = std::uint16_t;
  /// Two syllables in a row, as one number.
  using Piece = std::uint32_t;
  static constexpr int SYLLABLE_CODES = 11172;

  struct Word {
    std::array<Code, WordBank::MAX_SYLLABLES> codes{};
    int length = 0;
    int tier = 1;
    bool plainClue = true;
    bool harderClue = false;        ///< a double meaning, or a saying with blanks
    std::vector<Piece> pieces;      ///< its two-syllable pieces
    Piece start = 0;                ///< its first two syllables
    std::vector<Piece> cluePieces;  ///< every two syllables in a row in its clue, sorted
    std::vector<int> keptApart;     ///< entries of the bank it never shares a stage with
    int listing = 0;                ///< 0 for the answer's first clue, 1 for its second
    int sibling = -1;               ///< the answer's other listing, if it has two
    /// How readily other answers could cross it through the middle: per letter away from
    /// its ends, the answers holding that letter away from theirs, summed in logarithms.
    double middleReach = 0;
    Code Last() const { return codes[static_cast<std::size_t>(length - 1)]; }
    bool ClueHolds(Piece piece) const;
  };

  /// Every entry of the bank, each found by the look-ups below unless `leaveOut` marks it
  /// (non-zero): a word already used up need not be searched through again and again.
  explicit WordIndex(const WordBank& bank, const std::vector<int>* leaveOut = nullptr);

  const Word& operator[](int entry) const { return words[static_cast<std::size_t>(entry)]; }
  int Size() const { return static_cast<int>(words.size()); }
  /// The entries of `length` syllables that hold `code` at `position`.
  std::pair<const int*, const int*> With(int length, int position, Code code) const;

  static Piece PieceOf(Code first, Code second) { return static_cast<Piece>(first) * SYLLABLE_CODES + second; }

  /// How far apart two parallel words may lie for a later word to join them: it runs from a
  /// letter of one to a letter of the other, MIN_GAP to MAX_GAP cells on.
  static constexpr int MIN_GAP = 2, MAX_GAP = 4;

  /// An entry and one of its positions.
  struct Occurrence {
    int entry;
    int position;
  };
  using Occurrences = std::pair<const Occurrence*, const Occurrence*>;
  /// Where `code` stands in any answer.
  Occurrences Containing(Code code) const;
  /// Where an answer holds `first` and, `gap` syllables on, `second` (the position of
  /// `first`); gap from MIN_GAP to MAX_GAP.
  Occurrences Spanning(Code first, Code second, int gap) const;
  /// The letters some answer holds `gap` syllables after `first` (gap from MIN_GAP to
  /// MAX_GAP), sorted.
  std::pair<const Code*, const Code*> Followers(Code first, int gap) const;
  /// The letters some answer holds `gap` syllables before `second`, sorted.
  std::pair<const Code*, const Code*> Leaders(Code second, int gap) const;

 private:
  static std::size_t Bucket(int length, int position, Code code) {
    return (static_cast<std::size_t>(length - WordBank::MIN_SYLLABLES) * WordBank::MAX_SYLLABLES +
            static_cast<std::size_t>(position)) *
               SYLLABLE_CODES +
           code;
  }

  std::vector<Word> words;
  std::vector<int> containingStart;  // by code, into `containing`
  std::vector<Occurrence> containing;
  std::unordered_map<std::uint64_t, std::vector<Occurrence>> spanning;
  /// Per gap, per code, the letters paired with it, in one array: the pairs of code c start at
  /// start[c].
  struct Pairing {
    std::vector<int> start;
    std::vector<Code> codes;
    std::pair<const Code*, const Code*> Of(Code code) const {
      return {codes.data() + start[code], codes.data() + start[code + 1u]};
    }
    void Build(std::vector<std::pair<Code, Code>>& pairs);
  };
  std::array<Pairing, MAX_GAP + 1> followers, leaders;
  std::vector<int> bucketStart;  // entries of bucket b are sorted[bucketStart[b] .. bucketStart[b + 1])
  std::vector<int> sorted;
};

}  // namespace wb
