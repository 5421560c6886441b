// A stage's map document. The reader either gives words that obey what the board relies on
// (two cells at least, every cell inside the grid) or refuses with the stage error; no other
// failure may leave it.
#include "FuzzSupport.h"
#include "content/MapDocumentReader.h"
#include "content/StageDocumentError.h"
#include "content/StageGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::fuzz::Quiet();
  try {
    for (const wb::MapData& word : wb::MapDocumentReader::Read(wb::fuzz::Input(data, size), "fuzz.xml")) {
      if (word.infos.size() < 2) wb::fuzz::Broken("a word of fewer than two cells", word.answer);
      for (const auto& cell : word.infos)
        if (!wb::IsInsideStageGrid(cell.xIndex, cell.yIndex)) wb::fuzz::Broken("a cell outside the grid");
    }
  } catch (const wb::StageDocumentError&) {}
  return 0;
}
