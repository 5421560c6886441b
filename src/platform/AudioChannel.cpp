#include "platform/AudioChannel.h"

#include <algorithm>

#include "platform/Host.h"
#include "platform/SceneObject.h"

namespace wb {

int AudioChannel::Handle() {
  if (handle_ < 0) {
    output_ = &Device::Audio();
    handle_ = output_->OpenChannel(Object().Name());
    output_->SetLoop(handle_, loop_);
    SendLevel();
  }
  return handle_;
}

void AudioChannel::SendLevel() {
  if (output_) output_->SetLevel(handle_, volume_, mute_);
}

void AudioChannel::SetClip(const AudioClip* clip) {
  if (clip == clip_) return;
  if (state_ != PlayState::Stopped && handle_ >= 0) output_->Stop(handle_);
  state_ = PlayState::Stopped;
  clip_ = clip;
}

void AudioChannel::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  if (handle_ >= 0) output_->SetLoop(handle_, loop_);
}

void AudioChannel::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  SendLevel();
}

void AudioChannel::SetVolume(float volume) {
  volume = std::clamp(volume, 0.f, 1.f);
  if (volume == volume_) return;
  volume_ = volume;
  SendLevel();
}

void AudioChannel::Play() {
  if (!clip_) return;
  int h = Handle();
  output_->Start(h, *clip_, loop_);
  state_ = PlayState::Playing;
}

void AudioChannel::Pause() {
  if (handle_ < 0) return;
  output_->Pause(handle_);
  if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void AudioChannel::UnPause() {
  if (handle_ < 0) return;
  output_->Resume(handle_);
  if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void AudioChannel::Stop() {
  if (handle_ >= 0) output_->Stop(handle_);
  state_ = PlayState::Stopped;
}

void AudioChannel::PlayOneShot(const AudioClip* clip, float volumeScale, float pitch) {
  if (!clip) return;
  int h = Handle();
  output_->PlayOneShot(h, *clip, std::max(0.f, volumeScale), std::clamp(pitch, 0.25f, 4.f));
}

AudioChannel::~AudioChannel() { AudioChannel::OnDestroy(); }

void AudioChannel::OnDestroy() {
  if (handle_ >= 0) output_->CloseChannel(handle_);
  handle_ = -1;
}

}  // namespace wb
