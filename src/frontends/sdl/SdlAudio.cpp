#include "frontends/sdl/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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

bool OpenDevice() {
  QuietStderr quiet;
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
         Mix_OpenAudio(SdlAudio::SAMPLE_RATE, AUDIO_S16SYS, 2, SdlAudio::DEVICE_FRAMES) == 0;
}
}  // namespace

// Multiplies a mixer channel's samples by its gain, gliding the gain towards its target so
// that a change of level is a short ramp, never a step. Runs on the mixer's thread.
void SdlAudio::ApplyGlide(Glide& glide, Sint16* samples, int bytes) {
  float target = glide.target.load(std::memory_order_relaxed);
  if (glide.jump.exchange(false)) glide.current = target;
  float current = glide.current;
  if (current == 1 && target == 1) return;
  const float step = 1.f / (GLIDE_SECONDS * SAMPLE_RATE);
  const int channels = glide.outputChannels, frames = bytes / static_cast<int>(sizeof(Sint16)) / channels;
  for (int f = 0; f < frames; ++f) {
    if (current < target) current = std::min(target, current + step);
    else if (current > target) current = std::max(target, current - step);
    for (int c = 0; c < channels; ++c) {
      Sint16& x = samples[f * channels + c];
      x = static_cast<Sint16>(std::lround(x * current));
    }
  }
  glide.current = current;
}

SdlAudio::SdlAudio() {
  Mix_Init(MIX_INIT_OGG);
  if (!OpenDevice()) {
    Log::Warning(std::string("no sound device (") + SDL_GetError() + "): the game plays on silently");
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  silent_ = false;
  voices_.resize(std::min(Mix_AllocateChannels(MIXER_CHANNELS), MIXER_CHANNELS));
  int rate = 0, channels = 2;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  for (Glide& g : glides_) g.outputChannels = channels;
}

SdlAudio::~SdlAudio() {
  if (!silent_) {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mix_Quit();
}

void SdlAudio::Load(AudioClip& clip) {
  if (silent_) {
    AudioOutput::Load(clip);
    return;
  }
  clip.id = static_cast<int>(chunks_.size());
  chunks_.push_back(nullptr);
  auto bytes = Resources::Bytes(ResourceName(clip.name));
  Mix_Chunk* chunk = bytes ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
                           : nullptr;
  if (!chunk) {
    Log::Warning("the sound " + clip.name + " could not be loaded (" + (bytes ? Mix_GetError() : "missing") +
                 "); it stays silent");
    return;
  }
  chunks_.back() = chunk;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  if (rate > 0 && frameBytes > 0) clip.length = static_cast<float>(chunk->alen / frameBytes) / static_cast<float>(rate);
}

Mix_Chunk* SdlAudio::ChunkOf(const AudioClip& clip) const {
  if (clip.id < 0 || clip.id >= static_cast<int>(chunks_.size())) return nullptr;
  return chunks_[clip.id];
}

SdlAudio::Channel* SdlAudio::At(int channel) {
  if (silent_ || channel < 0 || channel >= static_cast<int>(channels_.size()) || !channels_[channel].open) return nullptr;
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
    if (voices_[v].owner < 0 || !Mix_Playing(v)) return v;
    if (oldest < 0 || voices_[v].startedAt < voices_[oldest].startedAt) oldest = v;
  }
  if (oldest >= 0) Mix_HaltChannel(oldest);
  return oldest;
}

// A new play on a mixer channel: its gain is set up before it sounds, and it starts at its
// level at once (a sound's own beginning is its fade-in).
void SdlAudio::Play(int voice, Mix_Chunk* chunk, int loops) {
  Mix_HaltChannel(voice);  // which also clears the channel's old gain
  Voice& v = voices_[voice];
  v.startedAt = ++plays_;
  v.fading = Fading::None;
  v.paused = false;
  glides_[voice].target = LevelOf(voice);
  glides_[voice].jump = true;
  Mix_Volume(voice, MIX_MAX_VOLUME);
  Mix_RegisterEffect(voice, GlideGain, nullptr, &glides_[voice]);
  Mix_PlayChannel(voice, chunk, loops);
}

void SdlAudio::FadeTo(int voice, Fading fading) {
  if (!Mix_Playing(voice) || voices_[voice].paused) return;
  voices_[voice].fading = fading;
  voices_[voice].fadeEndsAt = SDL_GetTicks64() + FADE_CUT_MS;
  glides_[voice].target = 0;
}

void SdlAudio::Advance() {
  const Uint64 now = SDL_GetTicks64();
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    Voice& voice = voices_[v];
    if (voice.fading == Fading::None || now < voice.fadeEndsAt) continue;
    if (voice.fading == Fading::ToPause) {
      Mix_Pause(v);
      voice.paused = true;
    } else {
      Mix_HaltChannel(v);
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
    Mix_HaltChannel(v);
    voices_[v] = {};
  });
  channels_[channel] = {};
}

void SdlAudio::Start(int channel, const AudioClip& clip, bool loop) {
  Channel* c = At(channel);
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!c) return;
  int v = MainVoice(channel);
  if (v < 0) return;
  c->loop = loop;
  if (chunk) Play(v, chunk, loop ? -1 : 0);
  else Mix_HaltChannel(v);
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
  if (At(channel)) ForEachVoiceOf(channel, [this](int v) { FadeTo(v, Fading::ToPause); });
}

void SdlAudio::Resume(int channel) {
  if (!At(channel)) return;
  ForEachVoiceOf(channel, [this](int v) {
    Voice& voice = voices_[v];
    if (voice.fading == Fading::ToPause) voice.fading = Fading::None;  // not paused yet: it only fades back
    if (voice.paused) Mix_Resume(v);
    voice.paused = false;
    if (voice.fading == Fading::None) glides_[v].target = LevelOf(v);
  });
}

void SdlAudio::Stop(int channel) {
  if (At(channel)) ForEachVoiceOf(channel, [this](int v) {
    if (voices_[v].paused) {
      Mix_HaltChannel(v);  // silent already
      voices_[v].paused = false;
    } else {
      FadeTo(v, Fading::ToStop);
    }
  });
}

void SdlAudio::PlayOneShot(int channel, const AudioClip& clip, float volumeScale) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!At(channel) || !chunk) return;
  int v = FreeVoice();
  if (v < 0) return;
  voices_[v] = {};
  voices_[v].owner = channel;
  voices_[v].volumeScale = volumeScale;
  Play(v, chunk, 0);
}

}  // namespace wb
