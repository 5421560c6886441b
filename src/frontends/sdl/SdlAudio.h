#pragma once
// The desktop's sound: SDL2_mixer. Every game channel gets a mixer channel of its own for its
// main play, so two tunes overlap during a cross-fade; one-shot plays take free mixer
// channels from a shared set. Levels glide over a few milliseconds on the mixer's thread,
// and a pause or a stop fades out first, so no change of volume, mute, pause or stop clicks.
// Every play is mixed with a few decibels of headroom, and a peak limiter on the mixed output
// keeps any combination of sounds under full scale.
//
// Nothing of this is in the way of the first frame: until Open, clips are their names and
// lengths (read from the Ogg headers) and channels only keep what they are told. Open, once
// the first frame is on screen, opens the mixer's library and the device; the clips are then
// decoded in the background, the effects first. A main play asked for before its clip is
// ready starts, from its beginning and at its channel's level, as soon as it is; a one-shot
// asked for before is dropped. Without the libraries or a device the game plays on silently
// after one warning. A tune (a clip longer than a few seconds) is never decoded whole: it is
// streamed from its file, decoded a little ahead by a worker, and is ready once the effects are.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "frontends/sdl/ClipDecoder.h"
#include "frontends/sdl/MixerLibrary.h"
#include "frontends/sdl/MusicStreamer.h"
#include "frontends/sdl/PeakLimiter.h"
#include "frontends/sdl/VorbisDecoder.h"
#include "platform/AudioOutput.h"

namespace wb {

/// The shared libraries the desktop's sound opens, by file name.
struct SoundLibraries {
  std::string mixer = MixerLibrary::FILE_NAME;
  std::string vorbis = VorbisDecoder::FILE_NAME;
};

class SdlAudio : public AudioOutput {
 public:
  /// Opens nothing yet (after SDL itself is initialised).
  explicit SdlAudio(SoundLibraries libraries = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// Opens the libraries and the sound device and starts decoding the clips; once only. The
  /// front end calls it once its first frame is on screen.
  void Open();
  /// No device is open (not yet, or none could be): nothing sounds.
  bool Silent() const { return !mixer_; }
  /// Whether the clip's sound is decoded and taken in, ready to play.
  bool Ready(const AudioClip& clip) const { return Playable(clip); }
  /// Waits until every clip queued so far is decoded and takes them in, starting main plays
  /// that waited for them (tests and benchmarks; the game never waits).
  void FinishDecoding();
  /// The mixer's functions while the device is open (tests and benchmarks look at its channels).
  const MixerLibrary* Mixer() const { return mixer_.get(); }

  int OpenChannel(const std::string& name) override;
  void CloseChannel(int channel) override;
  void Start(int channel, const AudioClip& clip, bool loop) override;
  void SetLoop(int channel, bool loop) override;
  void SetLevel(int channel, float volume, bool muted) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void Stop(int channel) override;
  void PlayOneShot(int channel, const AudioClip& clip, float volumeScale, float pitch = 1) override;
  /// Takes in the clips decoded meanwhile, and ends the pauses and stops whose fade is over.
  void Advance() override;

  static constexpr int SAMPLE_RATE = 44100;
  /// Frames the device asks for at once: about 12 ms, so a tap is heard with the tap.
  static constexpr int DEVICE_FRAMES = 512;
  /// Clips longer than this are streamed rather than decoded whole.
  static constexpr float STREAM_SECONDS = 8.f;
  /// Mixer channels for all plays at once; the oldest one-shot gives way beyond that.
  static constexpr int MIXER_CHANNELS = 32;
  /// How long a level change glides, and a pause or a stop fades out.
  static constexpr float GLIDE_SECONDS = 0.012f;
  /// When a fading play is cut: the glide, and the device's buffers the mixer fills ahead.
  static constexpr Uint64 FADE_CUT_MS = 60;
  /// Every play's gain before the mix (about -3 dB): the mixer adds in 16 bits and would clip
  /// a sum over full scale before the limiter saw it.
  static constexpr float HEADROOM = 0.7f;

  /// The level a mixer channel is gliding to (tests).
  float TargetLevel(int mixerChannel) const { return glides_[mixerChannel].target; }

  /// A mixer channel's gain, shared with the mixer's thread, which glides `current` to `target`.
  struct Glide {
    std::atomic<float> target{1};
    std::atomic<bool> jump{false};  // a new play starts at its level at once
    float current = 1;              // the mixer's thread only
    float headroom = 1;             // a fixed gain under the level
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
    // A main play asked for before its clip was ready; `waitPaused` holds it back further.
    const AudioClip* waiting = nullptr;
    bool waitPaused = false;
  };
  enum class Fading { None, ToPause, ToStop };
  struct Voice {
    int owner = -1;     // the game channel whose play this is
    bool main = false;  // held for its owner's main play
    float volumeScale = 1;
    unsigned long startedAt = 0;
    Fading fading = Fading::None;
    Uint64 fadeEndsAt = 0;  // SDL ticks by which the mixer has faded it out
    bool paused = false;
    std::shared_ptr<MusicStream> stream;  // a streamed tune's samples
  };
  // A loaded clip: whether it can be decoded at all, and its sound once it is.
  struct Sound {
    std::string name;
    bool readable = false;
    bool decoded = false;
    std::vector<unsigned char> samples;  // 16-bit at the mixer's rate, mono or in the mixer's channels
    int channels = 0;
    bool streamed = false;
  };
  // Where a mixer channel is in the clip it plays; the mixer's thread moves it on.
  struct ClipCursor {
    const Sint16* samples = nullptr;
    std::size_t frames = 0;
    double at = 0, step = 1;  // frames of the clip a frame of output; above 1 a higher pitch
    int channels = 1, outputChannels = 2;
    bool loop = false;
  };
  static void ClipFill(int, void* stream, int bytes, void* cursor);

  static void LimitOutput(int, void* stream, int bytes, void* limit);
  void Decode(const std::vector<int>& ids);
  void TakeDecoded();
  Channel* At(int channel);
  bool Playable(const AudioClip& clip) const;
  int MainVoice(int channel);
  int FreeVoice();
  float LevelOf(int voice) const;
  void StartMain(int channel, const AudioClip& clip);
  std::shared_ptr<MusicStream> OpenStream(const Sound& sound, bool loop);
  void ReleaseStream(int voice);
  static void StreamFill(int, void* stream, int bytes, void* musicStream);
  void HaltMain(int channel);
  void StartWaiting(int channel);
  void Play(int voice, const Sound& sound, bool loop, std::shared_ptr<MusicStream> stream = nullptr, float pitch = 1);
  void FadeTo(int voice, Fading fading);
  template <class Fn>
  void ForEachVoiceOf(int channel, Fn fn);

  SoundLibraries libraries_;
  bool opened_ = false;
  // Declared in the order they are opened: the members close the other way round.
  std::unique_ptr<VorbisDecoder> vorbis_;
  std::unique_ptr<MixerLibrary> mixer_;  // set while the device is open
  std::unique_ptr<ClipDecoder> decoder_;
  std::unique_ptr<MusicStreamer> streamer_;
  // What every mixer channel plays: silence, looping, which the clip or the stream writes over
  // (so a mono effect is held once, not spread over the speakers in memory).
  std::vector<unsigned char> carrierSamples_;
  Mix_Chunk* carrier_ = nullptr;
  MixFormat format_;
  bool effectsIn_ = false;  // the tunes wait for the effects to be decoded
  // The limiter on the mixed output, and the channels of what it is given (the mixer's thread).
  struct OutputLimit {
    std::unique_ptr<PeakLimiter> limiter;
    int channels = 2;
  };
  OutputLimit limit_;
  std::vector<Channel> channels_;
  std::vector<Voice> voices_;
  std::array<Glide, MIXER_CHANNELS> glides_;
  std::array<ClipCursor, MIXER_CHANNELS> cursors_;
  std::vector<Sound> sounds_;  // by clip id
  unsigned long plays_ = 0;
};

}  // namespace wb
