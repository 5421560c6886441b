#pragma once
// Writes a stage's two documents in the shape the game reads them, and reads them back.
#include <string>

#include "wordgen/Stage.h"

namespace wb {

class StageDocuments {
 public:
  /// The map document: one word element per word holding a body of clue, answer and cells;
  /// no comments or other nodes, since the game reads the document by position.
  static std::string WriteMap(const Stage& stage);
  /// The piece document: one array of blocks, one block a line.
  static std::string WritePieces(const Stage& stage);
  /// Reads both documents with the game's readers; throws StageDocumentError.
  static Stage Read(const std::string& mapText, const std::string& mapName, const std::string& pieceText,
                    const std::string& pieceName);
};

/// The text with &, <, > and " written as entities.
std::string EscapeXml(const std::string& text);

}  // namespace wb
