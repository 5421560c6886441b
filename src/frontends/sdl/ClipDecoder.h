#pragma once
// Turns the game's Ogg clips into samples at the mixer's rate and sample format (a mono clip
// stays mono: the mixer's channel spreads it, at half the memory) on a thread of its own,
// the smallest first (the effects before the music), and hands each to the main thread when it
// is done, so that no frame ever waits for a decode.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL_audio.h>

#include "frontends/sdl/VorbisDecoder.h"

namespace wb {

/// What the mixer plays: its rate, sample format and channels, as the device gave them.
struct MixFormat {
  int rate = 44100;
  SDL_AudioFormat format = AUDIO_S16SYS;
  int channels = 2;
};

class ClipDecoder {
 public:
  ClipDecoder(const VorbisDecoder& vorbis, MixFormat format);
  /// A decode under way is abandoned.
  ~ClipDecoder();
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;

  struct Clip {
    int id = -1;
    std::string ogg;  // a copy, so the caller's bytes may go
  };
  /// Queues clips, all at once, so the smallest of them goes first.
  void Add(std::vector<Clip> clips);

  struct Finished {
    int id = -1;
    /// The samples at the mixer's rate and sample format; empty when the clip could not be decoded.
    std::vector<unsigned char> samples;
    /// 1 for a mono clip, else the mixer's channels.
    int channels = 0;
    std::string error;
  };
  /// The clips decoded since the last call, in the order they were finished.
  std::vector<Finished> TakeFinished();
  /// Blocks until every queued clip is decoded (tests and benchmarks).
  void WaitUntilDone();
  /// Nothing is queued or being decoded, and every clip finished has been taken.
  bool Idle();

 private:
  void Run();
  Finished Decode(const Clip& clip) const;

  const VorbisDecoder& vorbis_;
  const MixFormat format_;
  std::mutex mutex_;
  std::condition_variable wake_;  // a job was queued, or the decoder is going
  std::condition_variable idle_;  // the queue ran dry
  std::vector<Clip> queue_;
  std::vector<Finished> finished_;
  bool busy_ = false;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace wb
