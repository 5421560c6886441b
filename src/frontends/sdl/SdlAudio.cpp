#include "frontends/sdl/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <unistd.h>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace wb {

namespace {
// Sound libraries below SDL print their own complaints when they find no device (a machine
// without a sound card gets a screenful); the game says it once, with SDL's reason.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

void GlideGain(int, void* stream, int bytes, void* glide) {
  SdlAudio::ApplyGlide(*static_cast<SdlAudio::Glide*>(glide), static_cast<Sint16*>(stream), bytes);
}

}  // namespace

void SdlAudio::LimitOutput(int, void* stream, int bytes, void* data) {
  auto* limit = static_cast<OutputLimit*>(data);
  limit->limiter->Process(static_cast<Sint16*>(stream), bytes / static_cast<int>(sizeof(Sint16)) / limit->channels);
}

namespace {}  // namespace

// Multiplies a mixer channel's samples by its gain, gliding the gain towards its target so
// that a change of level is a short ramp, never a step. Runs on the mixer's thread.
void SdlAudio::ApplyGlide(Glide& glide, Sint16* samples, int bytes) {
  float target = glide.target.load(std::memory_order_relaxed);
  if (glide.jump.exchange(false)) glide.current = target;
  float current = glide.current;
  const float headroom = glide.headroom;
  if (current == 1 && target == 1 && headroom == 1) return;
  const float step = 1.f / (GLIDE_SECONDS * SAMPLE_RATE);
  const int channels = glide.outputChannels, frames = bytes / static_cast<int>(sizeof(Sint16)) / channels;
  for (int f = 0; f < frames; ++f) {
    if (current < target) current = std::min(target, current + step);
    else if (current > target) current = std::max(target, current - step);
    for (int c = 0; c < channels; ++c) {
      Sint16& x = samples[f * channels + c];
      x = static_cast<Sint16>(std::lround(x * current * headroom));
    }
  }
  glide.current = current;
}

SdlAudio::SdlAudio(SoundLibraries libraries) : libraries_(std::move(libraries)) {}

SdlAudio::~SdlAudio() {
  decoder_.reset();
  if (mixer_) {
    mixer_->HaltChannel(-1);
    if (carrier_) mixer_->FreeChunk(carrier_);
    mixer_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudio::Open() {
  if (opened_) return;
  opened_ = true;
  auto noDevice = [] {
    Log::Warning(std::string("no sound device (") + SDL_GetError() + "): the game plays on silently");
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  };
  // SDL first: a machine with no sound at all never loads the mixer.
  bool audio = false;
  {
    QuietStderr quiet;
    audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (!audio) return noDevice();
  std::string error;
  auto mixer = MixerLibrary::Open(libraries_.mixer, &error);
  if (mixer) vorbis_ = VorbisDecoder::Open(libraries_.vorbis, &error);
  if (!mixer || !vorbis_) {
    Log::Warning("no sound library (" + error + "): the game plays on silently");
    vorbis_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  bool opened = false;
  {
    QuietStderr quiet;
    opened = mixer->OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, 2, DEVICE_FRAMES) == 0;
  }
  if (!opened) {
    vorbis_.reset();
    return noDevice();
  }
  mixer_ = std::move(mixer);
  voices_.resize(std::min(mixer_->AllocateChannels(MIXER_CHANNELS), MIXER_CHANNELS));
  MixFormat format;
  mixer_->QuerySpec(&format.rate, &format.format, &format.channels);
  for (Glide& g : glides_) {
    g.outputChannels = format.channels;
    g.headroom = HEADROOM;
  }
  // The limiter sees what the mixer made of every channel, last.
  limit_.limiter = std::make_unique<PeakLimiter>(format.channels, format.rate);
  limit_.channels = format.channels;
  if (format.format == AUDIO_S16SYS) mixer_->RegisterEffect(MIX_CHANNEL_POST, LimitOutput, nullptr, &limit_);
  format_ = format;
  decoder_ = std::make_unique<ClipDecoder>(*vorbis_, format);
  streamer_ = std::make_unique<MusicStreamer>();
  const std::size_t frameBytes = static_cast<std::size_t>(format.channels) * SDL_AUDIO_BITSIZE(format.format) / 8;
  carrierSamples_.assign(4096 * frameBytes, 0);
  carrier_ = mixer_->QuickLoadRaw(carrierSamples_.data(), static_cast<Uint32>(carrierSamples_.size()));
  std::vector<int> loaded(sounds_.size());
  for (int id = 0; id < static_cast<int>(loaded.size()); ++id) loaded[id] = id;
  Decode(loaded);
}

void SdlAudio::Load(AudioClip& clip) {
  AudioOutput::Load(clip);  // the length, from the file's header; a damaged file is reported here
  clip.id = static_cast<int>(sounds_.size());
  sounds_.push_back({clip.name, clip.length > 0, false, {}, 0, clip.length > STREAM_SECONDS});
  Decode({clip.id});
}

void SdlAudio::Decode(const std::vector<int>& ids) {
  if (!decoder_) return;
  std::vector<ClipDecoder::Clip> clips;
  for (int id : ids) {
    if (sounds_[id].streamed) continue;
    auto bytes = sounds_[id].readable ? Resources::Bytes(ResourceName(sounds_[id].name)) : std::nullopt;
    if (bytes) clips.push_back({id, std::string(*bytes)});
  }
  decoder_->Add(std::move(clips));
}

void SdlAudio::TakeDecoded() {
  if (!decoder_) return;
  for (ClipDecoder::Finished& done : decoder_->TakeFinished()) {
    Sound& sound = sounds_[done.id];
    if (done.samples.empty()) {
      Log::Warning("the sound " + sound.name + " could not be decoded (" + done.error + "); it stays silent");
      continue;
    }
    sound.samples = std::move(done.samples);
    sound.channels = done.channels;
    sound.decoded = true;
  }
  if (!effectsIn_ && decoder_->Idle()) {
    effectsIn_ = true;
#if defined(__GLIBC__)
    // The decodes left their working memory free on the decoder's thread: give it back.
    malloc_trim(0);
#endif
  }
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c) StartWaiting(c);
}

void SdlAudio::FinishDecoding() {
  if (!decoder_) return;
  decoder_->WaitUntilDone();
  TakeDecoded();
}

bool SdlAudio::Playable(const AudioClip& clip) const {
  if (!carrier_ || clip.id < 0 || clip.id >= static_cast<int>(sounds_.size())) return false;
  const Sound& sound = sounds_[clip.id];
  return sound.streamed ? sound.readable && effectsIn_ : sound.decoded;
}

void SdlAudio::ClipFill(int, void* stream, int bytes, void* data) {
  auto& c = *static_cast<ClipCursor*>(data);
  auto* out = static_cast<Sint16*>(stream);
  const int frames = bytes / static_cast<int>(sizeof(Sint16)) / c.outputChannels;
  const double end = static_cast<double>(c.frames);
  if (c.step == 1) {  // most plays: the clip's own frames, copied
    for (int f = 0; f < frames; ++f, c.at += 1) {
      if (c.at >= end && c.loop && c.frames) c.at = 0;
      const auto i = static_cast<std::size_t>(c.at);
      for (int o = 0; o < c.outputChannels; ++o)
        out[f * c.outputChannels + o] = i < c.frames ? c.samples[i * c.channels + (c.channels == 1 ? 0 : o)] : 0;
    }
    return;
  }
  for (int f = 0; f < frames; ++f, c.at += c.step) {
    if (c.at >= end && c.loop && c.frames) c.at -= end;
    // Between two frames of the clip where it plays at another pitch.
    const auto i = static_cast<std::size_t>(c.at);
    const double t = c.at - static_cast<double>(i);
    for (int o = 0; o < c.outputChannels; ++o) {
      const int k = c.channels == 1 ? 0 : o;
      auto sample = [&](std::size_t n) { return n < c.frames ? c.samples[n * c.channels + k] : 0; };
      out[f * c.outputChannels + o] =
          i < c.frames ? static_cast<Sint16>(std::lround(sample(i) + t * (sample(i + 1) - sample(i)))) : 0;
    }
  }
}

std::shared_ptr<MusicStream> SdlAudio::OpenStream(const Sound& sound, bool loop) {
  auto bytes = Resources::Bytes(ResourceName(sound.name));
  std::string error = "missing";
  // Read from the built-in file itself: a copy would hold the whole compressed tune once more.
  auto source = bytes ? vorbis_->OpenStream(*bytes, &error) : nullptr;
  if (!source) {
    Log::Warning("the sound " + sound.name + " could not be decoded (" + error + "); it stays silent");
    return nullptr;
  }
  auto stream = std::make_shared<MusicStream>(std::move(source), format_, loop);
  streamer_->Add(stream);
  return stream;
}

void SdlAudio::ReleaseStream(int voice) {
  if (!voices_[voice].stream) return;
  streamer_->Remove(voices_[voice].stream.get());
  voices_[voice].stream.reset();
}

void SdlAudio::StreamFill(int, void* samples, int bytes, void* musicStream) {
  auto* stream = static_cast<MusicStream*>(musicStream);
  stream->Fill(static_cast<Sint16*>(samples), bytes / static_cast<int>(sizeof(Sint16)) / stream->Channels());
}

SdlAudio::Channel* SdlAudio::At(int channel) {
  if (channel < 0 || channel >= static_cast<int>(channels_.size()) || !channels_[channel].open) return nullptr;
  return &channels_[channel];
}

template <class Fn>
void SdlAudio::ForEachVoiceOf(int channel, Fn fn) {
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v)
    if (voices_[v].owner == channel) fn(v);
}

float SdlAudio::LevelOf(int voice) const {
  const Voice& v = voices_[voice];
  const Channel& c = channels_[v.owner];
  return c.muted ? 0.f : std::clamp(c.volume * v.volumeScale, 0.f, 1.f);
}

int SdlAudio::MainVoice(int channel) {
  Channel& c = channels_[channel];
  if (c.mainVoice < 0) {
    int v = FreeVoice();
    if (v < 0) return -1;
    voices_[v] = {};
    voices_[v].owner = channel;
    voices_[v].main = true;
    c.mainVoice = v;
  }
  return c.mainVoice;
}

int SdlAudio::FreeVoice() {
  int oldest = -1;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (voices_[v].main) continue;
    if (voices_[v].owner < 0 || !mixer_->Playing(v)) return v;
    if (oldest < 0 || voices_[v].startedAt < voices_[oldest].startedAt) oldest = v;
  }
  if (oldest >= 0) mixer_->HaltChannel(oldest);
  return oldest;
}

// A new play on a mixer channel: its gain is set up before it sounds, and it starts at its
// level at once (a sound's own beginning is its fade-in).
void SdlAudio::Play(int voice, const Sound& sound, bool loop, std::shared_ptr<MusicStream> stream, float pitch) {
  mixer_->HaltChannel(voice);  // which also clears the channel's old gain
  ReleaseStream(voice);
  Voice& v = voices_[voice];
  v.startedAt = ++plays_;
  v.fading = Fading::None;
  v.paused = false;
  glides_[voice].target = LevelOf(voice);
  glides_[voice].jump = true;
  mixer_->Volume(voice, MIX_MAX_VOLUME);
  // The sound is written over the silent carrier first, then takes the channel's gain.
  int ticks = -1;
  if (stream) {
    mixer_->RegisterEffect(voice, StreamFill, nullptr, stream.get());
  } else {
    ClipCursor& c = cursors_[voice];
    c.samples = reinterpret_cast<const Sint16*>(sound.samples.data());
    c.channels = std::max(1, sound.channels);
    c.outputChannels = format_.channels;
    c.frames = sound.samples.size() / sizeof(Sint16) / static_cast<std::size_t>(c.channels);
    c.at = 0;
    c.step = pitch;
    c.loop = loop;
    mixer_->RegisterEffect(voice, ClipFill, nullptr, &c);
    // The carrier loops; a play that does not is ended by the mixer once the clip is through.
    if (!loop) ticks = static_cast<int>(static_cast<double>(c.frames) * 1000 / format_.rate / pitch) + 2;
  }
  v.stream = std::move(stream);
  mixer_->RegisterEffect(voice, GlideGain, nullptr, &glides_[voice]);
  mixer_->PlayChannelTimed(voice, carrier_, -1, ticks);
}

void SdlAudio::StartMain(int channel, const AudioClip& clip) {
  int v = MainVoice(channel);
  if (v < 0) return;
  const bool loop = channels_[channel].loop;
  const Sound& sound = sounds_[clip.id];
  if (!sound.streamed) {
    Play(v, sound, loop);
    return;
  }
  // A tune that does not loop is halted once it has played out.
  if (auto stream = OpenStream(sound, loop)) Play(v, sound, true, std::move(stream));
}

void SdlAudio::HaltMain(int channel) {
  if (mixer_ && channels_[channel].mainVoice >= 0) mixer_->HaltChannel(channels_[channel].mainVoice);
}

// A main play that waited for its clip starts once the clip is in, unless it is held paused.
void SdlAudio::StartWaiting(int channel) {
  Channel& c = channels_[channel];
  if (!c.open || !c.waiting || c.waitPaused) return;
  if (Playable(*c.waiting)) {
    const AudioClip& clip = *c.waiting;
    c.waiting = nullptr;
    StartMain(channel, clip);
  }
}

void SdlAudio::FadeTo(int voice, Fading fading) {
  if (!mixer_->Playing(voice) || voices_[voice].paused) return;
  voices_[voice].fading = fading;
  voices_[voice].fadeEndsAt = SDL_GetTicks64() + FADE_CUT_MS;
  glides_[voice].target = 0;
}

void SdlAudio::Advance() {
  TakeDecoded();
  const Uint64 now = SDL_GetTicks64();
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    Voice& voice = voices_[v];
    if (voice.stream && voice.stream->PlayedOut()) mixer_->HaltChannel(v);
    if (voice.stream && !mixer_->Playing(v)) ReleaseStream(v);
    if (voice.fading == Fading::None || now < voice.fadeEndsAt) continue;
    if (voice.fading == Fading::ToPause) {
      mixer_->Pause(v);
      voice.paused = true;
    } else {
      mixer_->HaltChannel(v);
    }
    voice.fading = Fading::None;
  }
}

int SdlAudio::OpenChannel(const std::string&) {
  channels_.push_back({});
  channels_.back().open = true;
  return static_cast<int>(channels_.size()) - 1;
}

void SdlAudio::CloseChannel(int channel) {
  if (!At(channel)) return;
  ForEachVoiceOf(channel, [this](int v) {
    mixer_->HaltChannel(v);
    ReleaseStream(v);  // the worker lets go of its tune too
    voices_[v] = {};
  });
  channels_[channel] = {};
}

void SdlAudio::Start(int channel, const AudioClip& clip, bool loop) {
  Channel* c = At(channel);
  if (!c) return;
  c->loop = loop;
  c->waiting = nullptr;
  c->waitPaused = false;
  if (mixer_ && Playable(clip)) {
    StartMain(channel, clip);
    return;
  }
  HaltMain(channel);
  c->waiting = &clip;
}

void SdlAudio::SetLoop(int channel, bool loop) {
  // The mixer cannot change a sounding play's looping; the next start takes it.
  if (Channel* c = At(channel)) c->loop = loop;
}

void SdlAudio::SetLevel(int channel, float volume, bool muted) {
  Channel* c = At(channel);
  if (!c) return;
  c->volume = volume;
  c->muted = muted;
  ForEachVoiceOf(channel, [this](int v) {
    if (voices_[v].fading == Fading::None) glides_[v].target = LevelOf(v);
  });
}

void SdlAudio::Pause(int channel) {
  Channel* c = At(channel);
  if (!c) return;
  if (c->waiting) c->waitPaused = true;
  ForEachVoiceOf(channel, [this](int v) { FadeTo(v, Fading::ToPause); });
}

void SdlAudio::Resume(int channel) {
  Channel* c = At(channel);
  if (!c) return;
  ForEachVoiceOf(channel, [this](int v) {
    Voice& voice = voices_[v];
    if (voice.fading == Fading::ToPause) voice.fading = Fading::None;  // not paused yet: it only fades back
    if (voice.paused) mixer_->Resume(v);
    voice.paused = false;
    if (voice.fading == Fading::None) glides_[v].target = LevelOf(v);
  });
  c->waitPaused = false;
  if (mixer_) StartWaiting(channel);
}

void SdlAudio::Stop(int channel) {
  Channel* c = At(channel);
  if (!c) return;
  c->waiting = nullptr;
  ForEachVoiceOf(channel, [this](int v) {
    if (voices_[v].paused) {
      mixer_->HaltChannel(v);  // silent already
      voices_[v].paused = false;
    } else {
      FadeTo(v, Fading::ToStop);
    }
  });
}

void SdlAudio::PlayOneShot(int channel, const AudioClip& clip, float volumeScale, float pitch) {
  // None before the clip is decoded: the effect is dropped. A tune is never a one-shot here.
  if (!At(channel) || !Playable(clip) || sounds_[clip.id].streamed) return;
  int v = FreeVoice();
  if (v < 0) return;
  voices_[v] = {};
  voices_[v].owner = channel;
  voices_[v].volumeScale = volumeScale;
  Play(v, sounds_[clip.id], false, nullptr, pitch);
}

}  // namespace wb
