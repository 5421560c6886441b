#pragma once
// UTF-8 helpers. Invalid bytes decode as U+FFFD so that broken text never stops drawing.
#include <string>
#include <string_view>

namespace wb {

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);
/// Splits UTF-8 text into its characters (one string per code point).
std::size_t Utf8Length(std::string_view utf8);

}  // namespace wb
