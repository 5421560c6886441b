#pragma once
// Strict UTF-8 and Hangul helpers for the word bank and the stage checks. Unlike the game's
// drawing, these refuse broken text instead of patching it, so that bad entries are caught.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// The code points of the text, or nothing if it is not valid UTF-8.
std::optional<std::u32string> DecodeUtf8Strictly(std::string_view text);

/// Whether the code point is a precomposed Hangul syllable (가 to 힣).
bool IsHangulSyllable(char32_t c);

/// The text cut into its Hangul syllables, or nothing if it holds anything else.
std::optional<std::vector<std::string>> SplitHangulSyllables(std::string_view text);

/// Number of characters (code points); nothing if the text is not valid UTF-8.
std::optional<std::size_t> CountCharacters(std::string_view text);

}  // namespace wb
