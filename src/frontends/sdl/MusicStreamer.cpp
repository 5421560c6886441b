#include "frontends/sdl/MusicStreamer.h"

#include <algorithm>
#include <chrono>

namespace wb {

MusicStreamer::MusicStreamer() : worker_([this] { Run(); }) {}

MusicStreamer::~MusicStreamer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void MusicStreamer::Add(std::shared_ptr<MusicStream> stream) {
  {
    std::lock_guard lock(mutex_);
    streams_.push_back(std::move(stream));
  }
  wake_.notify_one();
}

void MusicStreamer::Remove(const MusicStream* stream) {
  std::lock_guard lock(mutex_);
  streams_.erase(std::remove_if(streams_.begin(), streams_.end(), [&](const auto& s) { return s.get() == stream; }),
                 streams_.end());
}

void MusicStreamer::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // The decoding happens outside the lock, on copies that keep the streams alive meanwhile.
    std::vector<std::shared_ptr<MusicStream>> streams = streams_;
    lock.unlock();
    for (const auto& stream : streams) stream->DecodeAhead();
    streams.clear();
    lock.lock();
    wake_.wait_for(lock, std::chrono::milliseconds(WAKE_MS));
  }
}

}  // namespace wb
