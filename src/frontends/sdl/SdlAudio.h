#pragma once
// The desktop's sound: SDL2_mixer. Every game channel gets a mixer channel of its own for its
// main play, so two tunes overlap during a cross-fade; one-shot plays take free mixer
// channels from a shared set. Levels glide over a few milliseconds on the mixer's thread,
// and a pause or a stop fades out first, so no change of volume, mute, pause or stop clicks.
// Without a sound device the game plays on silently after one warning.
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <vector>

#include "platform/AudioOutput.h"

namespace wb {

class SdlAudio : public AudioOutput {
 public:
  /// Opens the sound device (after SDL itself is initialised).
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// No device could be opened: nothing sounds.
  bool Silent() const { return silent_; }

  int OpenChannel(const std::string& name) override;
  void CloseChannel(int channel) override;
  void Start(int channel, const AudioClip& clip, bool loop) override;
  void SetLoop(int channel, bool loop) override;
  void SetLevel(int channel, float volume, bool muted) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void Stop(int channel) override;
  void PlayOneShot(int channel, const AudioClip& clip, float volumeScale) override;
  /// Pauses and stops whose fade has ended.
  void Advance() override;

  static constexpr int SAMPLE_RATE = 44100;
  /// Frames the device asks for at once: about 12 ms, so a tap is heard with the tap.
  static constexpr int DEVICE_FRAMES = 512;
  /// Mixer channels for all plays at once; the oldest one-shot gives way beyond that.
  static constexpr int MIXER_CHANNELS = 32;
  /// How long a level change glides, and a pause or a stop fades out.
  static constexpr float GLIDE_SECONDS = 0.012f;
  /// When a fading play is cut: the glide, and the device's buffers the mixer fills ahead.
  static constexpr Uint64 FADE_CUT_MS = 60;

  /// The level a mixer channel is gliding to (tests).
  float TargetLevel(int mixerChannel) const { return glides_[mixerChannel].target; }

  /// A mixer channel's gain, shared with the mixer's thread, which glides `current` to `target`.
  struct Glide {
    std::atomic<float> target{1};
    std::atomic<bool> jump{false};  // a new play starts at its level at once
    float current = 1;              // the mixer's thread only
    int outputChannels = 2;
  };
  /// Applies the gain to one buffer of interleaved 16-bit samples, gliding as it goes.
  static void ApplyGlide(Glide& glide, Sint16* samples, int bytes);

 protected:
  void Load(AudioClip& clip) override;

 private:
  struct Channel {
    bool open = false;
    int mainVoice = -1;
    float volume = 1;
    bool muted = false;
    bool loop = false;
  };
  enum class Fading { None, ToPause, ToStop };
  struct Voice {
    int owner = -1;      // the game channel whose play this is
    bool main = false;   // held for its owner's main play
    float volumeScale = 1;
    unsigned long startedAt = 0;
    Fading fading = Fading::None;
    Uint64 fadeEndsAt = 0;  // SDL ticks by which the mixer has faded it out
    bool paused = false;
  };

  Channel* At(int channel);
  Mix_Chunk* ChunkOf(const AudioClip& clip) const;
  int MainVoice(int channel);
  int FreeVoice();
  float LevelOf(int voice) const;
  void Play(int voice, Mix_Chunk* chunk, int loops);
  void FadeTo(int voice, Fading fading);
  template <class Fn>
  void ForEachVoiceOf(int channel, Fn fn);

  bool silent_ = true;
  std::vector<Channel> channels_;
  std::vector<Voice> voices_;
  std::array<Glide, MIXER_CHANNELS> glides_;
  std::vector<Mix_Chunk*> chunks_;  // by clip id
  unsigned long plays_ = 0;
};

}  // namespace wb
