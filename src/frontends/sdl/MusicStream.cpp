#include "frontends/sdl/MusicStream.h"

#include <algorithm>
#include <cstring>

namespace wb {

MusicStream::MusicStream(std::unique_ptr<VorbisDecoder::Stream> source, MixFormat format, bool loop)
    : source_(std::move(source)),
      format_(format),
      loop_(loop),
      ring_(static_cast<std::size_t>(AHEAD_SECONDS * static_cast<float>(format.rate)) *
            static_cast<std::size_t>(format.channels)),
      scratch_(8192) {
  if (source_->Channels() != format_.channels || source_->Rate() != format_.rate || format_.format != AUDIO_S16SYS)
    convert_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(source_->Channels()), source_->Rate(), AUDIO_S16SYS,
                                  static_cast<Uint8>(format_.channels), format_.rate);
}

MusicStream::~MusicStream() {
  if (convert_) SDL_FreeAudioStream(convert_);
}

std::size_t MusicStream::Space() const {
  return ring_.size() - (writeAt_.load(std::memory_order_relaxed) - readAt_.load(std::memory_order_acquire));
}

std::size_t MusicStream::FramesAhead() const {
  return (writeAt_.load(std::memory_order_acquire) - readAt_.load(std::memory_order_acquire)) /
         static_cast<std::size_t>(format_.channels);
}

void MusicStream::Push(const Sint16* samples, std::size_t count) {
  std::size_t at = writeAt_.load(std::memory_order_relaxed);
  for (std::size_t i = 0; i < count; ++i) ring_[(at + i) % ring_.size()] = samples[i];
  writeAt_.store(at + count, std::memory_order_release);
}

void MusicStream::Fill(Sint16* out, int frames) {
  const std::size_t wanted = static_cast<std::size_t>(frames) * static_cast<std::size_t>(format_.channels);
  std::size_t at = readAt_.load(std::memory_order_relaxed);
  const std::size_t ready = std::min(wanted, writeAt_.load(std::memory_order_acquire) - at);
  for (std::size_t i = 0; i < ready; ++i) out[i] = ring_[(at + i) % ring_.size()];
  std::memset(out + ready, 0, (wanted - ready) * sizeof(Sint16));
  readAt_.store(at + ready, std::memory_order_release);
}

// One read from the file into the ring (through the converter where the formats differ).
// False at the end of a stream that does not loop, or on a damaged one.
bool MusicStream::ReadMore() {
  const std::size_t frameBytes = static_cast<std::size_t>(source_->Channels()) * sizeof(Sint16);
  int bytes = static_cast<int>(scratch_.size() / frameBytes * frameBytes);
  if (!convert_) bytes = static_cast<int>(std::min<std::size_t>(bytes, Space() * sizeof(Sint16)));
  long got = source_->Read(scratch_.data(), bytes);
  if (got == 0 && loop_ && source_->Rewind()) return true;
  if (got <= 0) {
    if (convert_) SDL_AudioStreamFlush(convert_);
    return false;
  }
  if (convert_) SDL_AudioStreamPut(convert_, scratch_.data(), static_cast<int>(got));
  else Push(reinterpret_cast<const Sint16*>(scratch_.data()), static_cast<std::size_t>(got) / sizeof(Sint16));
  return true;
}

bool MusicStream::DecodeAhead() {
  std::vector<Sint16> converted;
  while (Space() > 0) {
    if (convert_ && SDL_AudioStreamAvailable(convert_) > 0) {
      converted.resize(std::min<std::size_t>(Space(), 4096));
      int got = SDL_AudioStreamGet(convert_, converted.data(), static_cast<int>(converted.size() * sizeof(Sint16)));
      if (got > 0) Push(converted.data(), static_cast<std::size_t>(got) / sizeof(Sint16));
      continue;
    }
    if (ended_) return false;
    if (Space() < 64) break;  // a few frames left: the next call fills them
    if (!ReadMore()) ended_ = true;
  }
  return !ended_;
}

bool MusicStream::PlayedOut() const { return ended_ && FramesAhead() == 0; }

}  // namespace wb
