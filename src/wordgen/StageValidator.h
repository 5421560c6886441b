#pragma once
// The rules every shipped stage keeps, checked one stage at a time and over the catalogue.
#include <string>
#include <vector>

#include "wordgen/ContentTargets.h"
#include "wordgen/Stage.h"

namespace wb {

/// One broken rule. `stage` is the catalogue index, or -1 for the catalogue as a whole.
struct Violation {
  int stage = -1;
  std::string rule;
  std::string detail;
};

/// "stage 3: clean runs: ..." or "catalogue: stage count: ...".
std::string Describe(const Violation& violation);

class WordBank;

/// What the catalogue as a whole must reach; 0 turns a target off (small test catalogues).
struct CatalogueTargets {
  int stageCount = ContentTargets::STAGE_COUNT;
  int minDistinctAnswers = 1000;
  int maxStagesPerAnswer = 2;  ///< 0 turns off every rule of answers shared between stages
  /// The figures of the whole catalogue: how its words cross, what kinds of clue it asks and
  /// how the tier rises page by page. Off for a part of a catalogue.
  bool figures = true;
  int minReuseGap = ContentTargets::MIN_REUSE_GAP;  ///< stages between two uses of an answer
};

class StageValidator {
 public:
  static constexpr int MIN_UNUSED_CELLS = 8;  // the boom hint still has 5 after the start hides 35 %
  static constexpr int MAX_BLOCK_CELLS = 5;
  static constexpr int MAX_BLOCK_ROWS = 4;     // the tray shows a block within 4 rows
  static constexpr int MAX_BLOCK_COLUMNS = 5;  // and 5 columns
  static constexpr int TUTORIAL_MIN_BLOCKS = 2;

  /// Every rule of one stage: the words, the grid they make and the blocks, and how the
  /// answers of the stage get on with each other. With the word bank the stage was made
  /// from, also the answers kept apart and the tiers.
  static std::vector<Violation> CheckStage(int index, const Stage& stage, const WordBank* bank = nullptr);
  /// The rules that span stages (answers shared between stages, the catalogue's size, the
  /// tutorial, the catalogue's figures). `stages` holds the readable stages with their
  /// catalogue indices. The kinds of clue and the tier curve need the word bank.
  static std::vector<Violation> CheckCatalogue(const std::vector<std::pair<int, const Stage*>>& stages,
                                               int listedStages, const CatalogueTargets& targets,
                                               const WordBank* bank = nullptr);
};

}  // namespace wb
