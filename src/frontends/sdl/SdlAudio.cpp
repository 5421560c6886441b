#include "frontends/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace wb {

SdlAudio::SdlAudio() {
  Mix_Init(MIX_INIT_OGG);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, 2, DEVICE_FRAMES) != 0) {
    Log::Warning(std::string("no sound device (") + SDL_GetError() + "): the game plays on silently");
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  silent_ = false;
  voices_.resize(Mix_AllocateChannels(MIXER_CHANNELS));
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

void SdlAudio::ApplyLevel(int voice) {
  const Voice& v = voices_[voice];
  const Channel& c = channels_[v.owner];
  float level = c.muted ? 0.f : c.volume * v.volumeScale;
  Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(level, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

int SdlAudio::MainVoice(int channel) {
  Channel& c = channels_[channel];
  if (c.mainVoice < 0) {
    int v = FreeVoice();
    if (v < 0) return -1;
    voices_[v] = {channel, true, 1, 0};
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
  Mix_HaltChannel(v);
  c->loop = loop;
  if (!chunk) return;
  voices_[v].startedAt = ++plays_;
  ApplyLevel(v);
  Mix_PlayChannel(v, chunk, loop ? -1 : 0);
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
  ForEachVoiceOf(channel, [this](int v) { ApplyLevel(v); });
}

void SdlAudio::Pause(int channel) {
  if (At(channel)) ForEachVoiceOf(channel, [](int v) { Mix_Pause(v); });
}

void SdlAudio::Resume(int channel) {
  if (At(channel)) ForEachVoiceOf(channel, [](int v) { Mix_Resume(v); });
}

void SdlAudio::Stop(int channel) {
  if (At(channel)) ForEachVoiceOf(channel, [](int v) { Mix_HaltChannel(v); });
}

void SdlAudio::PlayOneShot(int channel, const AudioClip& clip, float volumeScale) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!At(channel) || !chunk) return;
  int v = FreeVoice();
  if (v < 0) return;
  voices_[v] = {channel, false, volumeScale, ++plays_};
  ApplyLevel(v);
  Mix_PlayChannel(v, chunk, 0);
}

}  // namespace wb
