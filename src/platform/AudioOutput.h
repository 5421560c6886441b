#pragma once
// What a front end gives the game to make sound with: clips loaded by name, and channels.
// A channel carries one main play (a clip, looping or not) and any number of overlapping
// one-shot plays; its level (volume and mute) and its pause, resume and stop act on all of
// them at once. The game reaches channels through the AudioChannel component; the front end
// only implements these operations. One thread: every call comes from the frame loop.
#include <map>
#include <memory>
#include <string>

namespace wb {

/// A loaded sound. Made and kept by the audio output; game code holds pointers to it.
struct AudioClip {
  std::string name;
  /// Seconds; 0 while unknown (the browser learns it when the sound is decoded).
  float length = 0;
  /// The output's own handle.
  int id = -1;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  /// The built-in sound "sounds/<name>.ogg", loaded once and kept for the whole run; a sound
  /// that cannot be loaded is still a clip (it plays silently) and is reported once.
  const AudioClip* LoadClip(const std::string& name);

  /// A new channel, stopped, at volume 1 and not muted; the handle is never reused.
  virtual int OpenChannel(const std::string& name) = 0;
  virtual void CloseChannel(int channel) = 0;
  /// Starts the main play from the beginning, cutting the one before.
  virtual void Start(int channel, const AudioClip& clip, bool loop) = 0;
  virtual void SetLoop(int channel, bool loop) = 0;
  virtual void SetLevel(int channel, float volume, bool muted) = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  virtual void Stop(int channel) = 0;
  /// Plays the clip once beside whatever the channel plays, at the channel's level times
  /// the scale, its pitch (and speed) times `pitch` (a chime a few steps higher).
  virtual void PlayOneShot(int channel, const AudioClip& clip, float volumeScale, float pitch = 1) = 0;
  /// Once a frame, from the frame loop: work an output leaves for later (a pause after its
  /// short fade).
  virtual void Advance() {}

  static std::string ResourceName(const std::string& clipName) { return "sounds/" + clipName + ".ogg"; }

 protected:
  /// Makes the clip playable: fills in its length and id. The default reads the length from
  /// the built-in Ogg file and keeps no sound data (outputs that make no sound).
  virtual void Load(AudioClip& clip);

 private:
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
};

/// An output that plays nothing: a front end without sound, or a machine without a device.
class SilentAudio : public AudioOutput {
 public:
  int OpenChannel(const std::string&) override { return nextChannel_++; }
  void CloseChannel(int) override {}
  void Start(int, const AudioClip&, bool) override {}
  void SetLoop(int, bool) override {}
  void SetLevel(int, float, bool) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void Stop(int) override {}
  void PlayOneShot(int, const AudioClip&, float, float = 1) override {}

 private:
  int nextChannel_ = 0;
};

}  // namespace wb
