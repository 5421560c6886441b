#pragma once
// What the shipped catalogue holds to, shared by the generator that aims at it and the
// validator that checks it. Stage numbers count from 0, as the catalogue does.
#include <climits>

// The browser build's C library names its memory page PAGE_SIZE, as a macro that would swallow
// the name below; once <climits> is in, it is not read again, so the macro stays gone.
#undef PAGE_SIZE

namespace wb {

struct ContentTargets {
  /// The stages the catalogue holds, 30 pages of the stage list.
  static constexpr int STAGE_COUNT = 480;
  static constexpr int PAGE_SIZE = 16;            ///< stages on one page of the stage list
  static constexpr int DENSE_FROM = 96;           ///< from here on the grid is crossword-dense
  static constexpr double MIN_CELL_SHARE = 0.45;  ///< of the 90 cells holding letters
  static constexpr int LOOPS_FROM = 32;           ///< from here on the words close loops
  static constexpr int MIN_LOOPS = 2;
  static constexpr int TOP_TIER = 4;
  static constexpr int TOP_TIER_FROM = 96;  ///< no answer of the top tier before this stage
  /// The letters help each other: from SHARED_FROM on this share of the letter cells lie in
  /// two words; from LONG_CROSSED_FROM on every answer of LONG_ANSWER or more syllables is
  /// crossed at least twice; from RUNS_FROM on no word has more than MAX_UNCROSSED_RUN
  /// letters in a row that no other word crosses.
  static constexpr int SHARED_FROM = 64;
  static constexpr double MIN_SHARED_CELLS = 0.45;
  static constexpr int LONG_CROSSED_FROM = 32;
  static constexpr int LONG_ANSWER = 4;
  static constexpr int MIN_LONG_CROSSINGS = 2;
  static constexpr int RUNS_FROM = 16;
  static constexpr int MAX_UNCROSSED_RUN = 2;
  /// The last third of a catalogue longer than the first 160 stages (the last 160 of 480)
  /// asks for the vocabulary of the later tiers: few answers of tier 1 and a mean tier of at
  /// least MIN_LATE_TIER. A shorter catalogue is all climb; LateFrom is then past its end.
  static constexpr int FIRST_STAGES = 160;
  static constexpr int LateFrom(int stageCount) {
    return stageCount > FIRST_STAGES ? stageCount - stageCount / 3 : stageCount;
  }
  static constexpr double MAX_LATE_TIER_ONE = 0.15;
  static constexpr double MIN_LATE_TIER = 2.3;
  /// An answer comes back at most once, with its second clue, this many stages later or more.
  static constexpr int MIN_REUSE_GAP = 100;
  /// The share of crossings inside both words the catalogue is held to. It is printed, not
  /// aimed at: words never touch side by side, so a word crossed through its middle keeps
  /// the cells beside that crossing free, and with the bank's lengths a crossing lies inside
  /// both words about one time in seven. The floor keeps the grids from falling back to
  /// trees of words joined at their ends. It is a share of the whole catalogue, and the dense
  /// late stages, where the answers that can be crossed through the middle are used up, hold
  /// less of it than the early ones: it bounds how long a catalogue the bank carries.
  static constexpr double MIN_INSIDE_CROSSINGS = 0.15;
  static constexpr double MAX_START_CROSSINGS = 0.15;  ///< two words starting in one cell
  static constexpr double MIN_VARIETY = 0.15;          ///< clues that are not plain definitions
  static constexpr int MAX_SAME_ENDING = 2;            ///< answers of a stage ending in one syllable
  static constexpr int MAX_SHARING_SYLLABLE = 3;       ///< answers of a stage holding one syllable
  /// Answers of a stage holding one syllable at a start or an end: a third would make a
  /// cluster of one theme (three words of 법, of 화, ...).
  static constexpr int MAX_THEME = 2;
};

}  // namespace wb
