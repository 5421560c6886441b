#include "frontends/headless/HeadlessAudio.h"

#include "platform/Journal.h"

namespace wb {

const HeadlessAudio::Channel* HeadlessAudio::FindChannel(const std::string& name) const {
  for (auto it = channels_.rbegin(); it != channels_.rend(); ++it)
    if (it->name == name && !it->closed) return &*it;
  return nullptr;
}

std::vector<std::string> HeadlessAudio::HeardOneShots() const {
  std::vector<std::string> heard;
  for (const Event& e : events_)
    if (e.op == Op::OneShot && e.Heard() > 0) heard.push_back(e.clip);
  return heard;
}

HeadlessAudio::Channel* HeadlessAudio::At(int channel) {
  if (channel < 0 || channel >= static_cast<int>(channels_.size()) || channels_[channel].closed) return nullptr;
  return &channels_[channel];
}

void HeadlessAudio::Record(Op op, const Channel& c, const std::string& clip, float volumeScale) {
  AppendToJournal(events_, Event{op, c.name, clip, c.volume, c.muted, volumeScale, c.loop});
}

int HeadlessAudio::OpenChannel(const std::string& name) {
  channels_.push_back({});
  channels_.back().name = name;
  return static_cast<int>(channels_.size()) - 1;
}

void HeadlessAudio::CloseChannel(int channel) {
  if (Channel* c = At(channel)) {
    Record(Op::Close, *c);
    c->closed = true;
  }
}

void HeadlessAudio::Start(int channel, const AudioClip& clip, bool loop) {
  if (Channel* c = At(channel)) {
    c->clip = clip.name;
    c->loop = loop;
    c->playing = true;
    c->paused = false;
    Record(Op::Start, *c, clip.name);
  }
}

void HeadlessAudio::SetLoop(int channel, bool loop) {
  if (Channel* c = At(channel)) {
    c->loop = loop;
    Record(Op::Loop, *c);
  }
}

void HeadlessAudio::SetLevel(int channel, float volume, bool muted) {
  if (Channel* c = At(channel)) {
    c->volume = volume;
    c->muted = muted;
    Record(Op::Level, *c);
  }
}

void HeadlessAudio::Pause(int channel) {
  if (Channel* c = At(channel)) {
    c->paused = c->playing;
    Record(Op::Pause, *c);
  }
}

void HeadlessAudio::Resume(int channel) {
  if (Channel* c = At(channel)) {
    c->paused = false;
    Record(Op::Resume, *c);
  }
}

void HeadlessAudio::Stop(int channel) {
  if (Channel* c = At(channel)) {
    c->playing = c->paused = false;
    Record(Op::Stop, *c);
  }
}

void HeadlessAudio::PlayOneShot(int channel, const AudioClip& clip, float volumeScale, float pitch) {
  if (Channel* c = At(channel)) {
    Record(Op::OneShot, *c, clip.name, volumeScale);
    events_.back().pitch = pitch;
  }
}

}  // namespace wb
