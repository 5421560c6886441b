#pragma once
// A sound channel on a scene object: a clip with its looping, a volume and a mute, and the
// plays on it. The channel keeps what it was told (tests and the game read it back) and
// hands the sound itself to the front end's audio output. The output's channel opens when
// the component wakes (or at its first use) and closes when the component goes.
#include <string>

#include "platform/AudioOutput.h"
#include "platform/Component.h"

namespace wb {

class AudioChannel : public Component {
 public:
  enum class PlayState { Stopped, Playing, Paused };

  const AudioClip* Clip() const { return clip_; }
  /// A new clip cuts the main play of the old one.
  void SetClip(const AudioClip* clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  float Volume() const { return volume_; }
  /// Kept within 0..1.
  void SetVolume(float volume);

  /// (Re)starts the clip from its beginning; without a clip nothing plays.
  void Play();
  /// Pauses the main play and every one-shot still sounding; UnPause goes on where they were.
  void Pause();
  void UnPause();
  /// Stops the main play and cuts every one-shot.
  void Stop();
  /// Plays a clip once over whatever sounds, at this channel's level times the scale, its
  /// pitch times `pitch`.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1, float pitch = 1);

  /// What the main play was last told to do (a clip that ran out without looping still
  /// reads Playing).
  PlayState State() const { return state_; }

  ~AudioChannel() override;
  void Wake() override { Handle(); }
  void OnDestroy() override;

 private:
  int Handle();
  void SendLevel();

  const AudioClip* clip_ = nullptr;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  PlayState state_ = PlayState::Stopped;
  int handle_ = -1;
  AudioOutput* output_ = nullptr;
};

}  // namespace wb
