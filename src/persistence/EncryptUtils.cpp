#include "persistence/EncryptUtils.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "persistence/CipherKeySetting.h"
#include "platform/Log.h"
#include "platform/Utf8.h"

namespace wb {
namespace {

std::optional<std::string>& KeySlot() {
  static std::optional<std::string> key;
  return key;
}

// Code units to UTF-8, surrogate pairs joined; broken text raises. (Written out rather than
// through the standard codecvt facets, which the browser build's library lacks.)
template <class CharT>
std::string ToUtf8(const std::basic_string<CharT>& units, const char* encoding) {
  auto broken = [&] { return CipherError(std::string("the deciphered text is not valid ") + encoding); };
  std::string out;
  out.reserve(units.size() * 3);
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = static_cast<char32_t>(units[i]);
    if constexpr (sizeof(CharT) == 2) {
      if (c >= 0xD800 && c <= 0xDBFF) {
        if (i + 1 >= units.size()) throw broken();
        char32_t low = static_cast<char32_t>(units[++i]);
        if (low < 0xDC00 || low > 0xDFFF) throw broken();
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      } else if (c >= 0xDC00 && c <= 0xDFFF) {
        throw broken();
      }
    }
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) throw broken();
    AppendUtf8(out, c);
  }
  return out;
}

template <class CharT>
std::basic_string<CharT> CodeUnits(std::string_view bytes, bool bigEndian, const char* encoding) {
  constexpr std::size_t width = sizeof(CharT);
  if (bytes.size() % width != 0) throw CipherError(std::string("the deciphered text is not valid ") + encoding);
  std::basic_string<CharT> units(bytes.size() / width, CharT{});
  for (std::size_t i = 0; i < units.size(); ++i) {
    std::uint32_t unit = 0;
    for (std::size_t b = 0; b < width; ++b) {
      const auto byte = static_cast<unsigned char>(bytes[i * width + (bigEndian ? b : width - 1 - b)]);
      unit = (unit << 8) | byte;
    }
    units[i] = static_cast<CharT>(unit);
  }
  return units;
}

// The game writes plain UTF-8, but a file made by another tool may begin with a byte-order
// mark; it then says its own encoding and is dropped.
std::string DecodeText(std::string_view bytes) {
  auto startsWith = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  using namespace std::string_view_literals;
  if (startsWith("\xEF\xBB\xBF"sv)) return std::string(bytes.substr(3));
  if (startsWith("\xFF\xFE\x00\x00"sv)) return ToUtf8(CodeUnits<char32_t>(bytes.substr(4), false, "UTF-32"), "UTF-32");
  if (startsWith("\x00\x00\xFE\xFF"sv)) return ToUtf8(CodeUnits<char32_t>(bytes.substr(4), true, "UTF-32"), "UTF-32");
  if (startsWith("\xFF\xFE"sv)) return ToUtf8(CodeUnits<char16_t>(bytes.substr(2), false, "UTF-16"), "UTF-16");
  if (startsWith("\xFE\xFF"sv)) return ToUtf8(CodeUnits<char16_t>(bytes.substr(2), true, "UTF-16"), "UTF-16");
  return std::string(bytes);
}

}  // namespace

std::string EncryptUtils::Encrypt(const std::string& text) { return Encrypt(text, EncryptionKey()); }

std::string EncryptUtils::Decrypt(const std::string& cipherText) { return Decrypt(cipherText, EncryptionKey()); }

std::string EncryptUtils::Encrypt(const std::string& text, const std::string& key) {
  Cipher& cipher = CurrentCipher();
  const std::string iv = cipher.RandomBytes(Cipher::BLOCK_SIZE);
  return cipher.EncryptToBase64(key, iv, text);
}

std::string EncryptUtils::Decrypt(const std::string& cipherText, const std::string& key) {
  Cipher& cipher = CurrentCipher();
  std::string error;
  std::optional<std::string> data = cipher.DecodeBase64(cipherText, error);
  if (!data) {
    // Such a file holds nothing this game wrote; the callers start from an empty table.
    Log::Info("save text could not be decoded: " + error);
    return {};
  }
  if (data->size() < 2) return {};
  if (data->size() < Cipher::BLOCK_SIZE)
    throw CipherError("the enciphered data is " + std::to_string(data->size()) +
                      " bytes, shorter than its 16-byte initialisation vector");
  const std::string_view bytes(*data);
  return DecodeText(cipher.DecryptCbc(key, bytes.substr(0, Cipher::BLOCK_SIZE), bytes.substr(Cipher::BLOCK_SIZE)));
}

bool EncryptUtils::IsBase64(const std::string& text) {
  std::string error;
  return CurrentCipher().DecodeBase64(text, error).has_value();
}

const std::string& EncryptUtils::EncryptionKey() {
  auto& key = KeySlot();
  if (!key) key = CipherKeySetting::Resolve();
  return *key;
}

void EncryptUtils::ReloadEncryptionKey() { KeySlot() = CipherKeySetting::Resolve(); }

}  // namespace wb
