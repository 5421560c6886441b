#pragma once
// The rules every shipped stage keeps, checked one stage at a time and over the catalogue.
#include <string>
#include <vector>

#include "stagegen/Stage.h"

namespace wb {

/// One broken rule. `stage` is the catalogue index, or -1 for the catalogue as a whole.
struct Violation {
  int stage = -1;
  std::string rule;
  std::string detail;
};

/// "stage 3: clean runs: ..." or "catalogue: stage count: ...".
std::string Describe(const Violation& violation);

/// What the catalogue as a whole must reach; 0 turns a target off (small test catalogues).
struct CatalogueTargets {
  int stageCount = 160;
  int minDistinctAnswers = 1000;
  int maxStagesPerAnswer = 2;
};

class StageValidator {
 public:
  static constexpr int MIN_UNUSED_CELLS = 8;  // the boom hint still has 5 after the start hides 35 %
  static constexpr int MAX_BLOCK_CELLS = 5;
  static constexpr int MAX_BLOCK_ROWS = 4;     // the tray shows a block within 4 rows
  static constexpr int MAX_BLOCK_COLUMNS = 5;  // and 5 columns
  static constexpr int TUTORIAL_MIN_BLOCKS = 2;

  /// Every rule of one stage: the words, the grid they make and the blocks.
  static std::vector<Violation> CheckStage(int index, const Stage& stage);
  /// The rules that span stages (answers shared between stages, the catalogue's size, the
  /// tutorial). `stages` holds the readable stages with their catalogue indices.
  static std::vector<Violation> CheckCatalogue(const std::vector<std::pair<int, const Stage*>>& stages,
                                               int listedStages, const CatalogueTargets& targets);
};

}  // namespace wb
