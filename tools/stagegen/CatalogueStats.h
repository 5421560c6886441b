#pragma once
// The figures of a catalogue as an editor reads them: per stage its size, loops and crossing
// kinds, and for the whole catalogue the cell share, the loops, the kinds of crossing, the
// kinds of clue and the tier curve page by page, each beside its target.
#include <string>

#include "stagegen/CatalogueFolder.h"

namespace wb {

class WordBank;

class CatalogueStats {
 public:
  /// One line per readable stage, then the catalogue's figures. Without the word bank, the
  /// tiers and kinds of clue are left out.
  static std::string Report(const LoadedCatalogue& catalogue, const WordBank* bank);
};

}  // namespace wb
