#pragma once
// The worker that keeps every tune that plays decoded a little ahead of the mixer: it wakes
// every few milliseconds and tops up each stream's ring. It touches no game object.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "frontends/sdl/MusicStream.h"

namespace wb {

class MusicStreamer {
 public:
  /// How often the worker tops the rings up: far less than what a ring holds.
  static constexpr int WAKE_MS = 20;

  MusicStreamer();
  ~MusicStreamer();
  MusicStreamer(const MusicStreamer&) = delete;
  MusicStreamer& operator=(const MusicStreamer&) = delete;

  /// The worker decodes the stream from now on (its first stretch within a few milliseconds).
  void Add(std::shared_ptr<MusicStream> stream);
  void Remove(const MusicStream* stream);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::shared_ptr<MusicStream>> streams_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace wb
