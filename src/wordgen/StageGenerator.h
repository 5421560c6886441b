#pragma once
// Makes the stage catalogue from the word bank: the words of each stage laid out as a
// crossword, then cut into given letters and blocks, along a curve from the tutorial to the
// hardest stages: the grids fill up and close loops, the answers rise in tier and the
// blocks grow in number. The same bank and seed always make the same catalogue.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "wordgen/ContentTargets.h"
#include "wordgen/LayoutSearch.h"
#include "wordgen/Stage.h"
#include "wordgen/StageRandom.h"
#include "wordgen/WordBank.h"
#include "wordgen/WordIndex.h"

namespace wb {

/// What one stage aims at.
struct StagePlan {
  LayoutGoal layout;
  int blocks = 3;
  double givenShare = 0.5;     ///< share of the word cells given from the start
  double maxGivenShare = 0.5;  ///< at most this share of one word is given
};

class StageGenerator {
 public:
  static constexpr std::uint64_t DEFAULT_SEED = 20240611;
  static constexpr int DEFAULT_COUNT = ContentTargets::STAGE_COUNT;
  /// The share of clues that are not plain definitions the generator keeps above, with
  /// room to spare over what the catalogue must hold.
  static constexpr double VARIETY_SHARE = ContentTargets::MIN_VARIETY + 0.03;

  /// `count`: the stages of the catalogue being made, which the tiers climb over.
  StageGenerator(const WordBank& bank, std::uint64_t seed, int count = DEFAULT_COUNT);

  /// The aim of stage `index` of a catalogue of `count` stages.
  static StagePlan PlanFor(int index, int count = DEFAULT_COUNT);
  /// The fewest word cells stage `index` may have: its plan's, or from the dense stages on
  /// what the rules ask.
  static int MinimumCells(int index);
  /// Cuts the layout's letters into the plan's blocks (a few tries); nothing when none fits.
  static std::optional<Stage> Cut(const CrosswordLayout& layout, const StagePlan& plan, const WordBank& bank,
                                  StageRandom& random);

  /// Makes stage `index` and counts its answers as used. Nothing when no stage was found.
  std::optional<Stage> Generate(int index);
  /// Every stage of a catalogue of `count` stages in order; nothing, with the failing stage in
  /// `error`, if one cannot be made.
  std::optional<std::vector<Stage>> GenerateCatalogue(int count, std::string& error);

  /// The answers used once that lack a second clue, most wanted first: how often a slot would
  /// have taken one again, more for a long answer whose middles others can cross.
  std::vector<std::string> WantedSecondClues() const;

 private:
  std::optional<Stage> Tutorial();
  double Quality(const CrosswordLayout& layout) const;
  void CountUses(int stageIndex, const std::vector<int>& entries);
  /// Marks, for stage `stageIndex`, every listing that may not be taken: used already, or the
  /// second clue of an answer whose first came less than the reuse gap before (or not yet).
  void MarkTaken(int stageIndex);
  /// The mean tier stage `stageIndex` aims at, from the curve and what the pages so far hold.
  double TierAim(int stageIndex, double curve) const;

  /// What a page changes, kept so that the page can be made again.
  struct Saved {
    std::vector<int> stageOfUse, wanted;
    int plainClues, otherClues;
    std::map<int, std::pair<double, int>> pageTiers;
  };
  Saved Save() const;
  void Restore(const Saved& saved);
  std::optional<double> PageMean(int page) const;
  /// Stages first to end (one page); nothing, with the failing stage in `error`, if one
  /// cannot be made.
  std::optional<std::vector<Stage>> GeneratePage(int first, int end, std::string& error);

  const WordBank& bank;
  WordIndex index;
  StageAnswers answers;  // lent to each search, which hands it back empty
  std::uint64_t seed;
  int count;
  std::vector<int> stageOfUse;  // per listing: the stage it is in, or -1
  std::vector<int> taken;       // per listing, for the stage being made: 1 if it may not be taken
  std::vector<int> wanted;      // per listing: slots that would have taken it again
  int plainClues = 0, otherClues = 0;
  std::map<int, std::pair<double, int>> pageTiers;  // per page: sum of the answers' tiers, answers
  double pageAimBias = 0;                           // added to the aims of the page being made again
  int pageDraw = 0;                                 // how many times the page is being made again
};

}  // namespace wb
