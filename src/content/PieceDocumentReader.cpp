#include "content/PieceDocumentReader.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "content/StageDocumentError.h"
#include "content/StageGrid.h"

namespace wb {
namespace {

using Json = nlohmann::json;

class Reading {
 public:
  explicit Reading(const std::string& stageName) : stageName(stageName) {}

  [[noreturn]] void Fail(const std::string& problem) const { throw StageDocumentError(stageName, problem); }

  const Json& Member(const Json& object, const char* name, const std::string& where) const {
    auto it = object.find(name);
    if (it == object.end()) Fail(where + ": the member \"" + name + "\" is missing");
    return *it;
  }

  int Coordinate(const Json& object, const char* name, const std::string& where) const {
    const Json& value = Member(object, name, where);
    bool fitsInt = (value.is_number_unsigned() &&
                    value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) ||
                   (value.is_number_integer() && !value.is_number_unsigned() &&
                    value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                    value.get<std::int64_t>() <= std::numeric_limits<int>::max());
    if (!fitsInt) Fail(where + ": the member \"" + name + "\" is " + value.dump() + ", not an integer");
    return value.get<int>();
  }

  std::shared_ptr<CellData> ReadCell(const Json& cell, const std::string& where) const {
    if (!cell.is_object()) Fail(where + ": a cell must be an object");
    int x = Coordinate(cell, "x", where);
    int y = Coordinate(cell, "y", where);
    const Json& letter = Member(cell, "letter", where);
    if (!letter.is_string()) Fail(where + ": the member \"letter\" is not a string");
    if (!IsInsideStageGrid(x, y))
      Fail(where + ": (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
           std::to_string(STAGE_GRID_WIDTH) + " x " + std::to_string(STAGE_GRID_HEIGHT) + " grid");
    return std::make_shared<CellData>(x, y, letter.get<std::string>());
  }

  PuzzlePieceData ReadBlock(const Json& block, const std::string& where) const {
    if (!block.is_object()) Fail(where + ": a block must be an object");
    const Json& cells = Member(block, "cellDatas", where);
    if (!cells.is_array()) Fail(where + ": the member \"cellDatas\" is not an array");
    if (cells.empty()) Fail(where + ": the block has no cells");
    std::vector<std::shared_ptr<CellData>> cellDatas;
    for (std::size_t k = 0; k < cells.size(); ++k)
      cellDatas.push_back(ReadCell(cells[k], where + ", cell " + std::to_string(k)));
    return PuzzlePieceData(std::move(cellDatas));
  }

 private:
  const std::string& stageName;
};

}  // namespace

std::vector<PuzzlePieceData> PieceDocumentReader::Read(std::string_view text, const std::string& stageName) {
  Reading reading(stageName);
  Json document;
  try {
    document = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    // Not only syntax: a number beyond any double ("1e400") is refused as out of range.
    reading.Fail(std::string("malformed JSON: ") + error.what());
  }
  if (!document.is_array()) reading.Fail("the piece document must be an array of blocks");
  std::vector<PuzzlePieceData> blocks;
  try {
    for (std::size_t i = 0; i < document.size(); ++i)
      blocks.push_back(reading.ReadBlock(document[i], "block " + std::to_string(i)));
  } catch (const Json::exception& error) {
    // Every failure of the JSON library is the document's: the callers know only the stage error.
    reading.Fail(std::string("unreadable JSON: ") + error.what());
  }
  return blocks;
}

}  // namespace wb
