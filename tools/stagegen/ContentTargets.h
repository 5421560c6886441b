#pragma once
// What the shipped catalogue holds to, shared by the generator that aims at it and the
// validator that checks it. Stage numbers count from 0, as the catalogue does.
namespace wb {

struct ContentTargets {
  static constexpr int STAGE_COUNT = 160;
  static constexpr int PAGE_SIZE = 16;           ///< stages on one page of the stage list
  static constexpr int DENSE_FROM = 96;          ///< from here on the grid is crossword-dense
  static constexpr double MIN_CELL_SHARE = 0.45; ///< of the 90 cells holding letters
  static constexpr int LOOPS_FROM = 32;          ///< from here on the words close loops
  static constexpr int MIN_LOOPS = 2;
  static constexpr int TOP_TIER = 4;
  static constexpr int TOP_TIER_FROM = 64;       ///< no answer of the top tier before this stage
  /// The share of crossings inside both words the catalogue aims at, and the share it is
  /// held to. Words never touch side by side, so a word crossed through its middle keeps
  /// the cells beside that crossing free, and a word has room for few crossings at all (a
  /// four-syllable word two, one of them at an end). The loops, squares of words crossing
  /// mostly at their ends, and the late stages, where the bank's long answers are used up,
  /// hold the generator to about 16 %; the validator keeps it from falling back.
  static constexpr double AIM_INSIDE_CROSSINGS = 0.30;
  static constexpr double MIN_INSIDE_CROSSINGS = 0.15;
  static constexpr double MAX_START_CROSSINGS = 0.10;   ///< two words starting in one cell
  static constexpr double MIN_VARIETY = 0.15;    ///< clues that are not plain definitions
  static constexpr int MAX_SAME_ENDING = 2;      ///< answers of a stage ending in one syllable
};

}  // namespace wb
