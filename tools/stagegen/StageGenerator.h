#pragma once
// Makes the stage catalogue from the word bank: the words of each stage laid out as a clean
// crossword, then cut into given letters and blocks, along a curve from the tutorial to the
// hardest stages. The same bank and seed always make the same catalogue.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "stagegen/CrosswordLayout.h"
#include "stagegen/Stage.h"
#include "stagegen/StageRandom.h"
#include "stagegen/WordBank.h"

namespace wb {

/// What one stage aims at.
struct StagePlan {
  int words = 3;
  int blocks = 3;
  double givenShare = 0.5;     ///< share of the word cells given from the start
  double maxGivenShare = 0.5;  ///< at most this share of one word is given
  double longWordBias = 0.3;   ///< how much longer answers are preferred
  bool easyWords = true;       ///< keep four-character idioms out
  int maxSyllables = 5;        ///< longest answer allowed
  int minCells = 0;            ///< enough word cells for the blocks
};

class StageGenerator {
 public:
  static constexpr std::uint64_t DEFAULT_SEED = 20240611;
  static constexpr int DEFAULT_COUNT = 160;
  static constexpr int MAX_STAGES_PER_ANSWER = 2;

  StageGenerator(const WordBank& bank, std::uint64_t seed);

  /// The aim of stage `index` of a catalogue of `count` stages.
  static StagePlan PlanFor(int index, int count);

  /// Makes stage `index` and counts its answers as used. Nothing when no stage was found.
  std::optional<Stage> Generate(int index, int count);
  /// Every stage in order; nothing, with the failing stage in `error`, if one cannot be made.
  std::optional<std::vector<Stage>> GenerateCatalogue(int count, std::string& error);

 private:
  struct Search;

  bool Available(int entry, const std::vector<bool>& inStage) const;
  bool GoesWith(int entry, const CrosswordLayout& layout) const;
  bool IsHard(int entry) const;
  double Quality(const CrosswordLayout& layout) const;

  const WordBank& bank;
  std::uint64_t seed;
  std::vector<int> uses;
  std::vector<bool> hardTopic;
  std::map<std::string, std::vector<std::pair<int, int>>> bySyllable;  // (entry, position)
};

}  // namespace wb
