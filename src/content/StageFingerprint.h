#pragma once
// A short fingerprint of one stage's two documents: it changes whenever the stage's words,
// clues, cells or blocks change, so that what was saved for one edition of a stage can be
// told from another.
#include <string>
#include <string_view>

namespace wb {

/// 16 lowercase hexadecimal digits (64-bit FNV-1a over the map document, a zero byte and the
/// piece document).
std::string StageFingerprint(std::string_view mapDocument, std::string_view pieceDocument);

}  // namespace wb
