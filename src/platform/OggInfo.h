#pragma once
// Facts read from an Ogg Vorbis file without decoding it.
#include <optional>
#include <string_view>

namespace wb {

struct OggVorbisInfo {
  int channels = 0;
  int sampleRate = 0;
  /// Frames in the stream (samples per channel), from the last page's granule position.
  long long frames = 0;
  float Seconds() const { return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames) / sampleRate) : 0.f; }
};

/// The stream's layout and length; none when the bytes are not a whole Ogg Vorbis stream.
std::optional<OggVorbisInfo> ReadOggVorbisInfo(std::string_view bytes);

}  // namespace wb
