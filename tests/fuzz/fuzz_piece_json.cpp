// A stage's piece document. The reader either gives blocks of at least one cell inside the
// grid or refuses with the stage error; no other failure may leave it.
#include "FuzzSupport.h"
#include "content/PieceDocumentReader.h"
#include "content/StageDocumentError.h"
#include "content/StageGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::fuzz::Quiet();
  try {
    for (const wb::PuzzlePieceData& block : wb::PieceDocumentReader::Read(wb::fuzz::Input(data, size), "fuzz.json")) {
      if (block.cellDatas.empty()) wb::fuzz::Broken("a block without cells");
      for (const auto& cell : block.cellDatas)
        if (!cell || !wb::IsInsideStageGrid(cell->x, cell->y)) wb::fuzz::Broken("a block cell outside the grid");
    }
  } catch (const wb::StageDocumentError&) {}
  return 0;
}
