#pragma once
// The browser's sound output: the game's channels and clips handed to Web Audio
// (page/audio.js). The sounds are files beside the page that it fetches once the first frame
// is on screen, so they never delay the start; a clip's length is known once it is decoded.
#include <vector>

#include "platform/AudioOutput.h"

namespace wb {

class WebAudio : public AudioOutput {
 public:
  WebAudio();
  ~WebAudio() override;
  /// audio.js reports a decoded clip.
  void ClipLoaded(int id, float seconds);

  int OpenChannel(const std::string& name) override;
  void CloseChannel(int channel) override;
  void Start(int channel, const AudioClip& clip, bool loop) override;
  void SetLoop(int channel, bool loop) override;
  void SetLevel(int channel, float volume, bool muted) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void Stop(int channel) override;
  void PlayOneShot(int channel, const AudioClip& clip, float volumeScale, float pitch = 1) override;

  static WebAudio* Current();

 protected:
  void Load(AudioClip& clip) override;

 private:
  std::vector<AudioClip*> clips_;  // by id
};

}  // namespace wb
