#include "platform/OggInfo.h"

#include <cstdint>
#include <cstring>

namespace wb {
namespace {
constexpr std::size_t PAGE_HEADER = 27;

std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::int64_t I64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return static_cast<std::int64_t>(v);
}
}  // namespace

std::optional<OggVorbisInfo> ReadOggVorbisInfo(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  OggVorbisInfo info;
  bool sawHeader = false, sawGranule = false;
  // Walk the pages front to back: each names its own length, so a damaged file ends the walk
  // instead of being read past its end.
  std::size_t at = 0;
  while (at + PAGE_HEADER <= size) {
    const unsigned char* page = data + at;
    if (std::memcmp(page, "OggS", 4) != 0) return std::nullopt;
    std::size_t segments = page[26];
    if (at + PAGE_HEADER + segments > size) return std::nullopt;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += page[PAGE_HEADER + i];
    std::size_t bodyAt = at + PAGE_HEADER + segments;
    if (bodyAt + body > size) return std::nullopt;
    if (!sawHeader) {
      // The identification packet: type 1, "vorbis", version, channels, sample rate.
      const unsigned char* id = data + bodyAt;
      if (body < 16 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return std::nullopt;
      info.channels = id[11];
      info.sampleRate = static_cast<int>(U32(id + 12));
      if (info.channels <= 0 || info.sampleRate <= 0) return std::nullopt;
      sawHeader = true;
    }
    std::int64_t granule = I64(page + 6);
    if (granule >= 0) {  // -1 marks a page on which no packet ends
      info.frames = granule;
      sawGranule = true;
    }
    at = bodyAt + body;
  }
  if (!sawHeader || !sawGranule || at != size) return std::nullopt;
  return info;
}

}  // namespace wb
