#include "frontends/sdl/ClipDecoder.h"

#include <algorithm>
#include <utility>

#include <SDL.h>

namespace wb {
namespace {

// The decoder gives 16-bit samples at the file's rate and channels; the mixer plays them only
// at its own rate and in its own sample format, which the device may have set otherwise.
bool ConvertTo(MixFormat to, VorbisDecoder::Samples& samples, std::string* error) {
  if (samples.channels == 1) to.channels = 1;
  if (samples.channels == to.channels && samples.rate == to.rate && to.format == AUDIO_S16SYS) return true;
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(samples.channels), samples.rate,
                                               to.format, static_cast<Uint8>(to.channels), to.rate);
  if (!stream) {
    *error = SDL_GetError();
    return false;
  }
  // The resampler holds back the last few hundred frames even when flushed: it is given some
  // silence after the sound, and the result is cut to the sound's own length.
  constexpr int PADDING_FRAMES = 2048;
  const std::size_t inFrameBytes = static_cast<std::size_t>(samples.channels) * 2;
  const std::size_t outFrameBytes = static_cast<std::size_t>(to.channels) * SDL_AUDIO_BITSIZE(to.format) / 8;
  const auto inFrames = static_cast<long long>(samples.bytes.size() / inFrameBytes);
  const auto outFrames = static_cast<std::size_t>((inFrames * to.rate + samples.rate / 2) / samples.rate);
  std::vector<unsigned char> silence(PADDING_FRAMES * inFrameBytes, 0);
  bool ok = SDL_AudioStreamPut(stream, samples.bytes.data(), static_cast<int>(samples.bytes.size())) == 0 &&
            SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  std::vector<unsigned char> converted(ok ? static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) : 0);
  if (ok) ok = SDL_AudioStreamGet(stream, converted.data(), static_cast<int>(converted.size())) >= 0;
  if (!ok) *error = SDL_GetError();
  SDL_FreeAudioStream(stream);
  converted.resize(std::min(converted.size(), outFrames * outFrameBytes));
  samples.bytes = std::move(converted);
  return ok;
}

}  // namespace

ClipDecoder::ClipDecoder(const VorbisDecoder& vorbis, MixFormat format)
    : vorbis_(vorbis), format_(format), worker_([this] { Run(); }) {}

ClipDecoder::~ClipDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void ClipDecoder::Add(std::vector<Clip> clips) {
  {
    std::lock_guard lock(mutex_);
    for (Clip& clip : clips) queue_.push_back(std::move(clip));
  }
  wake_.notify_one();
}

std::vector<ClipDecoder::Finished> ClipDecoder::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void ClipDecoder::WaitUntilDone() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool ClipDecoder::Idle() {
  std::lock_guard lock(mutex_);
  return queue_.empty() && !busy_ && finished_.empty();
}

void ClipDecoder::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    // The smallest first: the effects are a few kilobytes and wanted at the first tap; the
    // music is the bulk and may come a little later.
    auto next = std::min_element(queue_.begin(), queue_.end(),
                                 [](const Clip& a, const Clip& b) { return a.ogg.size() < b.ogg.size(); });
    Clip clip = std::move(*next);
    queue_.erase(next);
    busy_ = true;
    lock.unlock();
    Finished done = Decode(clip);
    lock.lock();
    busy_ = false;
    finished_.push_back(std::move(done));
    if (queue_.empty()) idle_.notify_all();
  }
}

ClipDecoder::Finished ClipDecoder::Decode(const Clip& clip) const {
  Finished done;
  done.id = clip.id;
  VorbisDecoder::Samples samples;
  if (vorbis_.Decode(clip.ogg, stopping_, &samples, &done.error) && ConvertTo(format_, samples, &done.error)) {
    done.samples = std::move(samples.bytes);
    done.samples.shrink_to_fit();  // the decode reads in steps of 16 KB: no clip keeps the slack of its last one
    done.channels = samples.channels == 1 ? 1 : format_.channels;
  }
  return done;
}

}  // namespace wb
