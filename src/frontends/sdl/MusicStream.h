#pragma once
// A tune played as it is decoded: the mixer's thread takes its samples from a ring that a
// worker keeps filled a little ahead (under a second), so the desktop never holds a whole
// decoded tune (two and a half minutes would be 27 MB). At the end of the file it goes on from
// the first sample, so the loop has no seam. The samples come in the mixer's own format.
#include <atomic>
#include <memory>
#include <vector>

#include <SDL_audio.h>

#include "frontends/sdl/ClipDecoder.h"
#include "frontends/sdl/VorbisDecoder.h"

namespace wb {

class MusicStream {
 public:
  /// How far ahead of the mixer the worker decodes.
  static constexpr float AHEAD_SECONDS = 0.75f;

  MusicStream(std::unique_ptr<VorbisDecoder::Stream> source, MixFormat format, bool loop);
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  /// The mixer's thread: the next frames, interleaved 16-bit; silence where none is decoded.
  void Fill(Sint16* out, int frames);
  /// The worker: decodes until the ring is full. False once nothing more will come (the end of
  /// a tune that does not loop, or a damaged file).
  bool DecodeAhead();
  /// Nothing more will come and every sample has been played.
  bool PlayedOut() const;
  int Channels() const { return format_.channels; }
  /// Frames decoded and not played yet.
  std::size_t FramesAhead() const;

 private:
  std::size_t Space() const;
  void Push(const Sint16* samples, std::size_t count);
  bool ReadMore();

  std::unique_ptr<VorbisDecoder::Stream> source_;
  const MixFormat format_;
  const bool loop_;
  SDL_AudioStream* convert_ = nullptr;  // when the file is not in the mixer's format
  std::vector<Sint16> ring_;
  std::atomic<std::size_t> readAt_{0}, writeAt_{0};  // samples ever read and written
  std::atomic<bool> ended_{false};
  std::vector<char> scratch_;
};

}  // namespace wb
