#pragma once
// Line and field splitting for the small text tables the game keeps (the stage catalogue,
// the snapshot editions): plain views over the text, without the stream machinery, which
// would be the largest part of the browser build's library code.
#include <optional>
#include <string_view>
#include <vector>

namespace wb {

/// The lines of `text`, each without its line ending ("\n" or "\r\n"); a last line without
/// an ending counts, an empty text has none.
std::vector<std::string_view> SplitLines(std::string_view text);
/// The fields of `line` separated by ASCII white space, as a stream would read them.
std::vector<std::string_view> SplitFields(std::string_view line);
/// A whole field as a decimal integer (an optional sign, then digits only).
std::optional<long> ParseWholeNumber(std::string_view field);

}  // namespace wb
