// The desktop's mixer output on SDL's dummy sound device: each game channel's main play keeps
// a mixer channel of its own, one-shots share the rest, levels and pauses reach every play of
// a channel, and without a device everything is silent and nothing fails.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <set>

#include "frontends/sdl/SdlAudio.h"
#include "platform/Log.h"

namespace wb {
namespace {

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", driver, 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    Log::Clear();
    audio = std::make_unique<SdlAudio>();
  }
  void TearDown() override {
    audio.reset();
    SDL_Quit();
  }
  // The mixer channels that sound now, and their volumes (0..128).
  static std::set<int> Sounding() {
    std::set<int> on;
    for (int v = 0; v < SdlAudio::MIXER_CHANNELS; ++v)
      if (Mix_Playing(v)) on.insert(v);
    return on;
  }
  static int VolumeOf(int voice) { return Mix_Volume(voice, -1); }

  const char* driver = "dummy";
  std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, TwoTunesOverlapOnTheirOwnMixerChannelsAndEffectsShareTheRest) {
  ASSERT_FALSE(audio->Silent());
  const AudioClip* tune = audio->LoadClip("bgm1");
  const AudioClip* tap = audio->LoadClip("button1");
  EXPECT_NEAR(tune->length, 64.f, 0.01f);
  EXPECT_NEAR(tap->length, 0.15f, 0.03f);
  int music1 = audio->OpenChannel("Bgm Source 1"), music2 = audio->OpenChannel("Bgm Source 2");
  int effects = audio->OpenChannel("Sfx source");
  audio->Start(music1, *tune, true);
  audio->Start(music2, *tune, true);
  audio->SetLevel(music1, 0.5f, false);
  EXPECT_EQ(Sounding().size(), 2u);

  // More one-shots than mixer channels: the oldest effects give way, never a tune.
  for (int i = 0; i < SdlAudio::MIXER_CHANNELS + 5; ++i) audio->PlayOneShot(effects, *tap, 0.5f);
  EXPECT_EQ(static_cast<int>(Sounding().size()), SdlAudio::MIXER_CHANNELS);
  std::set<int> volumes;
  for (int v : Sounding()) volumes.insert(VolumeOf(v));
  EXPECT_EQ(volumes, (std::set<int>{64, 128}));  // the effects at 1 x 0.5, tune 1 at 0.5, tune 2 at 1

  // Muting the effects quietens every effect that sounds and leaves the music alone.
  audio->SetLevel(effects, 1, true);
  volumes.clear();
  for (int v : Sounding()) volumes.insert(VolumeOf(v));
  EXPECT_EQ(volumes, (std::set<int>{0, 64, 128}));
  audio->Stop(effects);
  EXPECT_EQ(Sounding().size(), 2u);

  audio->Pause(music1);
  int paused = 0;
  for (int v = 0; v < SdlAudio::MIXER_CHANNELS; ++v) paused += Mix_Paused(v) ? 1 : 0;
  EXPECT_EQ(paused, 1);
  audio->Resume(music1);
  audio->CloseChannel(music1);
  EXPECT_EQ(Sounding().size(), 1u);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

class NoSoundDeviceTest : public SdlAudioTest {
 protected:
  void SetUp() override {
    driver = "no-such-device";
    SdlAudioTest::SetUp();
  }
};

TEST_F(NoSoundDeviceTest, PlaysSilentlyAfterOneWarning) {
  EXPECT_TRUE(audio->Silent());
  const AudioClip* tune = audio->LoadClip("bgm1");
  EXPECT_NEAR(tune->length, 64.f, 0.01f);  // still known: counted plays need it
  int channel = audio->OpenChannel("Bgm Source 1");
  audio->Start(channel, *tune, true);
  audio->PlayOneShot(channel, *tune, 1);
  audio->SetLevel(channel, 0.3f, true);
  audio->Pause(channel);
  audio->Stop(channel);
  audio->CloseChannel(channel);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
  EXPECT_TRUE(Log::Contains("no sound device"));
}

}  // namespace
}  // namespace wb
