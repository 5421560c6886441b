// What mixing the game's sound costs on the desktop: CPU seconds of the mixer's thread per
// second of audio while the title music plays, during a cross-fade (two tunes), and with the
// music under eight overlapping effects. Each iteration mixes one second of silence (the
// baseline: the device's own cost) and one second of the case, alternating, on SDL's disk
// device writing to /dev/null without waiting, so the mixer runs as fast as it can.
//   counters: ms_per_audio_s (the case), baseline_ms_per_audio_s, ms_per_frame (the case's
//   share of one 30 fps frame, beside its 33.3 ms budget), ratio (case over baseline)
//
// And what opening the sound costs the frames after the first: the main thread's time in Open
// (the libraries and the device) and in its longest frame while the clips decode in the
// background, and when the effects and the music are in. Once a process: run the program
// again for more samples (scripts/bench does).
//   counters: open_ms, longest_frame_ms, effects_in_ms, music_in_ms
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include "audio/SoundMgr.h"
#include "frontends/sdl/SdlAudio.h"

namespace {

std::atomic<long long> framesMixed{0};
std::atomic<long long> mixerCpuNs{0};

// Runs on the mixer's thread after each buffer is mixed.
void CountMixed(void*, Uint8*, int bytes) {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  mixerCpuNs = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  framesMixed += bytes / 4;  // 16-bit stereo
}

// CPU seconds the mixer spent per second of audio over the next second of audio.
double CpuPerAudioSecond() {
  long long frames0 = framesMixed, cpu0 = mixerCpuNs;
  while (framesMixed < frames0 + wb::SdlAudio::SAMPLE_RATE) std::this_thread::yield();
  long long frames1 = framesMixed, cpu1 = mixerCpuNs;
  double audioSeconds = static_cast<double>(frames1 - frames0) / wb::SdlAudio::SAMPLE_RATE;
  return static_cast<double>(cpu1 - cpu0) * 1e-9 / audioSeconds;
}

enum Case { MUSIC = 0, CROSS_FADE = 1, MUSIC_AND_EIGHT_EFFECTS = 2 };

void BM_MixingCost(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  SDL_Init(SDL_INIT_EVENTS);
  {
    wb::SdlAudio audio;
    const wb::AudioClip* tune = audio.LoadClip("bgm1");
    const wb::AudioClip* clear = audio.LoadClip("clear");
    const wb::AudioClip* trophy = audio.LoadClip("clearTrophy");
    audio.Open();
    if (audio.Silent()) {
      state.SkipWithError("no disk sound device");
      return;
    }
    audio.FinishDecoding();
    const wb::MixerLibrary& mixer = *audio.Mixer();
    mixer.SetPostMix(CountMixed, nullptr);
    int music1 = audio.OpenChannel("Bgm Source 1"), music2 = audio.OpenChannel("Bgm Source 2");
    int effects = audio.OpenChannel("Sfx source");
    const auto which = static_cast<Case>(state.range(0));
    double caseTotal = 0, baselineTotal = 0;
    for (auto _ : state) {
      audio.Stop(music1);
      audio.Stop(music2);
      audio.Stop(effects);
      // A stop fades out before it cuts: let the cut happen, so the baseline is silence.
      SDL_Delay(wb::SdlAudio::FADE_CUT_MS + 5);
      audio.Advance();
      baselineTotal += CpuPerAudioSecond();

      audio.Start(music1, *tune, true);
      if (which == CROSS_FADE) {
        audio.SetLevel(music1, 0.5f, false);
        audio.Start(music2, *tune, true);
        audio.SetLevel(music2, 0.5f, false);
      }
      if (which == MUSIC_AND_EIGHT_EFFECTS)
        for (int i = 0; i < 8; ++i) audio.PlayOneShot(effects, i % 2 ? *clear : *trophy, 1.f / (1 + i % 4));
      double cpu = CpuPerAudioSecond();
      caseTotal += cpu;
      state.SetIterationTime(cpu);
    }
    mixer.SetPostMix(nullptr, nullptr);
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_per_audio_s"] = 1e3 * caseTotal / n;
    state.counters["baseline_ms_per_audio_s"] = 1e3 * baselineTotal / n;
    state.counters["ms_per_frame"] = 1e3 * caseTotal / n / 30;
    state.counters["ratio"] = baselineTotal > 0 ? caseTotal / baselineTotal : 0;
  }
  SDL_Quit();
}
BENCHMARK(BM_MixingCost)
    ->ArgName("case")
    ->Arg(MUSIC)
    ->Arg(CROSS_FADE)
    ->Arg(MUSIC_AND_EIGHT_EFFECTS)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_OpeningTheSound(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_Init(SDL_INIT_EVENTS);
  for (auto _ : state) {
    wb::SdlAudio audio;
    // As the game has them when its first frame is on screen: every clip loaded, the title
    // music asked for.
    std::vector<const wb::AudioClip*> effects;
    const wb::AudioClip* tune = nullptr;
    for (const std::string& name : wb::SoundMgr::SlotNames())
      (name == "bgm1" ? tune : effects.emplace_back()) = audio.LoadClip(name);
    int music = audio.OpenChannel("Bgm Source 1");
    audio.Start(music, *tune, true);

    const auto start = std::chrono::steady_clock::now();
    audio.Open();
    const double openMs = MsSince(start);
    if (audio.Silent()) {
      state.SkipWithError("no dummy sound device");
      break;
    }
    double longestFrame = 0, effectsIn = 0, musicIn = 0;
    while (!audio.Ready(*tune)) {
      SDL_Delay(1);  // frames come quicker than the game's, to catch the decodes as they finish
      const auto frame = std::chrono::steady_clock::now();
      audio.Advance();
      longestFrame = std::max(longestFrame, MsSince(frame));
      if (effectsIn == 0 && std::all_of(effects.begin(), effects.end(), [&](auto* c) { return audio.Ready(*c); }))
        effectsIn = MsSince(start);
    }
    musicIn = MsSince(start);
    state.SetIterationTime(openMs / 1e3);
    state.counters["open_ms"] = openMs;
    state.counters["longest_frame_ms"] = longestFrame;
    state.counters["effects_in_ms"] = effectsIn > 0 ? effectsIn : musicIn;
    state.counters["music_in_ms"] = musicIn;
  }
  SDL_Quit();
}
BENCHMARK(BM_OpeningTheSound)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
