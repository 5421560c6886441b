/*
 * Turns UTF-8 into code points and gives nothing at the first malformed sequence; splitting and
 * counting build on that and pass the refusal on. Empty text is valid and gives an empty result.
 */
#include "wordgen/Hangul.h"

namespace wb {

std::optional<std::u32string> DecodeUtf8Strictly(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell the length; a stray continuation byte matches none and gets
    // 0.
    int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t c = length == 1 ? byte : length == 2 ? (byte & 0x1F) : length == 3 ? (byte & 0x0F) : (byte & 0x07);
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return std::nullopt;
      // Each further byte adds six bits: EA B0 80 goes from 0xA to 0x2B0 to 0xAC00, which is 가.
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not text.
    static const char32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < LEAST[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
    out.push_back(c);
    i += length;
  }
  return out;
}

bool IsHangulSyllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

std::optional<std::vector<std::string>> SplitHangulSyllables(std::string_view text) {
  auto decoded = DecodeUtf8Strictly(text);
  if (!decoded) return std::nullopt;
  std::vector<std::string> syllables;
  for (char32_t c : *decoded) {
    // Stopping at the first other character also keeps the byte offset below right.
    if (!IsHangulSyllable(c)) return std::nullopt;
    // Every Hangul syllable is three bytes in UTF-8.
    syllables.push_back(std::string(text.substr(syllables.size() * 3, 3)));
  }
  return syllables;
}

std::optional<std::size_t> CountCharacters(std::string_view text) {
  auto decoded = DecodeUtf8Strictly(text);
  if (!decoded) return std::nullopt;
  return decoded->size();
}

}  // namespace wb
