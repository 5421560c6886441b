#pragma once
// Ogg Vorbis files of the synthesised sounds: encoding (libvorbisenc) and decoding
// (libvorbisfile) in memory.
#include <optional>
#include <string>
#include <vector>

namespace soundgen {

struct Pcm {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved
  std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
  double Seconds() const { return rate ? static_cast<double>(Frames()) / rate : 0; }
};

/// Encodes at a Vorbis quality from -0.1 to 1.0; the stream serial is fixed, so the same
/// samples give the same bytes.
std::string EncodeOggVorbis(const Pcm& pcm, float quality);
/// Decodes a whole file; none when it is not Ogg Vorbis.
std::optional<Pcm> DecodeOggVorbis(const std::string& bytes);

}  // namespace soundgen
