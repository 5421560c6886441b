/*
 * Turns a stage into its map and piece documents and back. The XML is put together as text, with
 * clues, answers and letters passed through EscapeXml, while the JSON library quotes the piece
 * letters; reading is left to the two document readers.
 */
#include "wordgen/StageDocuments.h"

#include <nlohmann/json.hpp>

#include "content/MapDocumentReader.h"
#include "content/PieceDocumentReader.h"

namespace wb {

std::string EscapeXml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the & of an entity just written is not escaped again: a<b&c
  // becomes a&lt;b&amp;c.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string StageDocuments::WriteMap(const Stage& stage) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map>\n";
  for (const auto& word : stage.words) {
    out += "  <word>\n    <body>\n";
    out += "      <ask>" + EscapeXml(word.ask) + "</ask>\n";
    out += "      <answer>" + EscapeXml(word.answer) + "</answer>\n";
    out += "      <cells>\n";
    for (const auto& info : word.infos)
      out += "        <cell x=\"" + std::to_string(info.xIndex) + "\" y=\"" + std::to_string(info.yIndex) + "\">" +
             EscapeXml(info.letter) + "</cell>\n";
    out += "      </cells>\n    </body>\n  </word>\n";
  }
  out += "</map>\n";
  return out;
}

std::string StageDocuments::WritePieces(const Stage& stage) {
  std::string out = "[";
  for (std::size_t b = 0; b < stage.blocks.size(); ++b) {
    // The ordered type keeps x, y, letter in the order written; the library's default one would
    // sort the keys.
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const auto& cell : stage.blocks[b].cellDatas)
      cells.push_back({{"x", cell->x}, {"y", cell->y}, {"letter", cell->letter}});
    nlohmann::ordered_json block = {{"cellDatas", cells}};
    out += (b ? ",\n " : "\n ") + block.dump();
  }
  // No blocks gives [] on one line; otherwise the bracket closes on a line of its own.
  out += stage.blocks.empty() ? "]\n" : "\n]\n";
  return out;
}

Stage StageDocuments::Read(const std::string& mapText, const std::string& mapName, const std::string& pieceText,
                           const std::string& pieceName) {
  Stage stage;
  stage.words = MapDocumentReader::Read(mapText, mapName);
  stage.blocks = PieceDocumentReader::Read(pieceText, pieceName);
  return stage;
}

}  // namespace wb
