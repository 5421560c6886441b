#include "content/StageFingerprint.h"

#include <cstdint>
#include <cstdio>

namespace wb {
namespace {

constexpr std::uint64_t FNV_OFFSET = 0xcbf29ce484222325ull;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ull;

std::uint64_t Mix(std::uint64_t hash, std::string_view bytes) {
  for (unsigned char byte : bytes) hash = (hash ^ byte) * FNV_PRIME;
  return hash;
}

}  // namespace

std::string StageFingerprint(std::string_view mapDocument, std::string_view pieceDocument) {
  // The zero byte keeps a map's end from running into the pieces' start.
  std::uint64_t hash = Mix(Mix(FNV_OFFSET, mapDocument), std::string_view("\0", 1));
  hash = Mix(hash, pieceDocument);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace wb
