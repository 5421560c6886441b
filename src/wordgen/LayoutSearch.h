#pragma once
// Grows one crossword layout for a stage. It starts from a long word across the middle, hangs
// all the loops on it first while the board is open (a square of three new words at a time),
// and then adds word after word, each crossing the figure, with a little backtracking when the
// figure gets stuck. Crossings through the middle of both words are what make the grid read
// as a crossword, and they can only be made while the cells beside a word's middle are free:
// a new word is preferred where it keeps such a middle and some answer could cross it there,
// and it is crossed there at once (a plus) whenever a word fits. The answers of one
// stage keep apart from each other: no shared two-syllable piece, no alias, synonym or
// opposite, no clue that holds another answer's first two syllables, at most two answers
// with the same last syllable.
#include <cstdint>
#include <vector>

#include "wordgen/CrosswordLayout.h"
#include "wordgen/StageAnswers.h"
#include "wordgen/StageRandom.h"
#include "wordgen/WordIndex.h"

namespace wb {

/// What one layout aims at.
struct LayoutGoal {
  int minCells = 10;           ///< word cells to reach
  int maxCells = 14;           ///< word cells never to pass
  int minLoops = 0;            ///< loops to close
  int maxSyllables = 5;        ///< longest answer
  int firstWordSyllables = 4;  ///< the shortest answer the figure may start from
  double meanTier = 1.0;       ///< the tier the answers are chosen around
  int maxTier = 4;             ///< no answer of a higher tier
  double varietyBonus = 0;     ///< how much a clue that is not a plain definition is preferred
  double harderBonus = 0;      ///< and, on top, a double meaning or a saying
  bool harderVariety = true;   ///< whether a double meaning or a saying has the bonus of variety too
  double tierOneCost = 0;      ///< how much an answer of tier 1 is passed over
  int maxUses = 1;             ///< a listing already in this many stages is not taken
  /// How often a loop passes over an answer far from the stage's tier (see TierWelcome).
  double farTierSkip = 0.7;
  /// The rules of the letters helping each other (0 or more: off): the least share of the
  /// letter cells in two words, the crossings an answer of LONG_ANSWER syllables needs, the
  /// most uncrossed letters in a row.
  double minSharedShare = 0;
  int longCrossings = 0;
  int maxUncrossedRun = WordBank::MAX_SYLLABLES;
};

class LayoutSearch {
 public:
  /// `uses`: per entry of the bank, in how many stages it already is (or may be taken no
  /// more). `answers` must hold no answer; the search gives it back empty. `wanted`, if
  /// given, counts per entry how often a slot would have taken it but for its uses.
  LayoutSearch(const WordIndex& index, const std::vector<int>& uses, const LayoutGoal& goal, StageRandom& random,
               StageAnswers& answers, std::vector<int>* wanted = nullptr);
  ~LayoutSearch();
  LayoutSearch(const LayoutSearch&) = delete;
  LayoutSearch& operator=(const LayoutSearch&) = delete;

  /// Grows the layout from an empty grid; true when it meets the goal.
  bool Run();
  const CrosswordLayout& Layout() const { return layout; }

  /// Whether the entry may join the answers placed so far.
  bool Admits(int entry) const;

 private:
  struct Slot {
    int x, y;
    bool vertical;
    int length;
    int shared;  // letters already there
    double score;
    int plusRoom;  // bit k: a plus could still cross the slot's letter k
  };
  struct Choice {
    int entry, x, y;
    bool vertical;
    double score;
  };
  /// A square hung on a base word: the base cells where its two sides start, the cells where
  /// they meet the far side, the sides' direction, to which side of the base and how far
  /// (`rise`), and how far apart the sides stand (`gap`).
  struct Square {
    int x1, y1, x2, y2, bx1, by1, bx2, by2;
    bool vertical;
    int side, rise, gap;
  };

  bool PlaceFirstWord();
  bool Grow(int& nodes);
  bool AddLoop();
  /// Closes a loop with one new word, a rung across two parallel words already there.
  bool AddRung();
  /// Crosses the placed word through the middle of both with a new word, if one fits and
  /// none crosses its middle yet. True when a word was placed.
  bool AddPlus(int placed);
  bool TrySquare(const Square& square, int& budget);
  /// The best few words the figure takes, best first. The loops are all there by then, so
  /// every word only has to add cells.
  void Choices(std::vector<Choice>& choices);
  void CollectSlots(std::vector<Slot>& slots) const;
  /// The middles of a slot where a plus could still cross a word laid there, as bits.
  int PlusRoom(int x, int y, bool vertical, int length) const;
  /// Whether the bank holds, for this stage, a word that could cross the letter through the
  /// middle of both.
  bool HasPartner(WordIndex::Code code);
  double SlotScore(int x, int y, bool vertical, int length, int shared, int plusRoom,
                   const std::array<int, 4>& bounds) const;
  /// The best admissible word for the slot, or -1; its score in `bestScore`.
  int BestWordFor(const Slot& slot, double& bestScore);
  double WordScore(int entry);
  bool Available(int entry) const;
  /// Counts an entry a step would have taken but for its uses.
  void NoteWanted(int entry);
  bool TierWelcome(int entry);
  /// Places the entry if it fits there and may join the stage.
  bool TryPlace(int entry, int x, int y, bool vertical);
  bool Done() const;
  /// Whether every word of the figure is crossed as the goal asks.
  bool LettersHelpEachOther() const;
  /// What crossing the placed word at its letter k is worth to the rules of crossings.
  double CrossingHelp(const PlacedWord& crossed, int k) const;
  void Place(int entry, int x, int y, bool vertical);
  void RemoveLast();

  const WordIndex& index;
  const std::vector<int>& uses;
  const LayoutGoal& goal;
  StageRandom& random;
  CrosswordLayout layout;
  StageAnswers& answers;
  std::vector<Slot> slots;  // the slots of the step being chosen, kept to spare allocations
  // TrySquare's letters that a closing side can reach, marked by letter code while it runs;
  // kept, with the list of letters a far side joins to them, to spare allocations.
  std::vector<std::uint8_t> closingMark;
  std::vector<WordIndex::Code> joinable;
  std::vector<Square> squaresScratch;               // AddLoop's squares (it never nests)
  std::vector<std::vector<Choice>> choicesByDepth;  // Grow's choices, one list per depth
  int depth = 0;
  std::vector<int>* wanted;
  std::vector<std::int8_t> partnerKnown;  // per letter: -1 not asked yet, else HasPartner's answer
};

}  // namespace wb
