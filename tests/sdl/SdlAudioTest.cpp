// The desktop's mixer output on SDL's dummy sound device: each game channel's main play keeps
// a mixer channel of its own, one-shots share the rest, levels, pauses and stops reach every
// play of a channel and glide instead of stepping, and without a device everything is silent
// and nothing fails.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "frontends/sdl/SdlAudio.h"
#include "platform/Log.h"
#include "platform/Resources.h"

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
  static std::set<int> Sounding() {
    std::set<int> on;
    for (int v = 0; v < SdlAudio::MIXER_CHANNELS; ++v)
      if (Mix_Playing(v) && !Mix_Paused(v)) on.insert(v);
    return on;
  }
  void AfterTheFade() {
    SDL_Delay(SdlAudio::FADE_CUT_MS + 5);
    audio->Advance();
  }
  std::multiset<float> Levels() {
    std::multiset<float> levels;
    for (int v : Sounding()) levels.insert(audio->TargetLevel(v));
    return levels;
  }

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
  EXPECT_EQ(Levels(), (std::multiset<float>{0.5f, 1.f}));

  // More one-shots than mixer channels: the oldest effects give way, never a tune.
  for (int i = 0; i < SdlAudio::MIXER_CHANNELS + 5; ++i) audio->PlayOneShot(effects, *tap, 0.5f);
  EXPECT_EQ(static_cast<int>(Sounding().size()), SdlAudio::MIXER_CHANNELS);
  std::multiset<float> levels = Levels();
  EXPECT_EQ(levels.count(0.5f), SdlAudio::MIXER_CHANNELS - 1u);  // the effects at 1 x 0.5, and tune 1
  EXPECT_EQ(levels.count(1.f), 1u);

  // Muting the effects quietens every effect that sounds and leaves the music alone.
  audio->SetLevel(effects, 1, true);
  levels = Levels();
  EXPECT_EQ(levels.count(0.f), SdlAudio::MIXER_CHANNELS - 2u);
  // A stop fades out first and cuts once the fade has been heard.
  audio->Stop(effects);
  audio->Advance();
  EXPECT_EQ(static_cast<int>(Sounding().size()), SdlAudio::MIXER_CHANNELS);
  AfterTheFade();
  EXPECT_EQ(Sounding().size(), 2u);

  // A pause fades out, then pauses; a resume before the pause only fades back.
  audio->Pause(music1);
  EXPECT_EQ(Levels(), (std::multiset<float>{0.f, 1.f}));
  audio->Resume(music1);
  AfterTheFade();
  EXPECT_EQ(Levels(), (std::multiset<float>{0.5f, 1.f}));
  audio->Pause(music1);
  AfterTheFade();
  EXPECT_EQ(Sounding().size(), 1u);
  audio->Resume(music1);
  EXPECT_EQ(Levels(), (std::multiset<float>{0.5f, 1.f}));

  audio->CloseChannel(music1);
  EXPECT_EQ(Sounding().size(), 1u);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(SdlAudioTest, ADamagedOrMissingSoundIsReportedAndStaysSilent) {
  std::string music(*Resources::Bytes("sounds/bgm1.ogg"));
  Resources::Register("sounds/test-garbage.ogg", std::string(3000, 'x'));
  Resources::Register("sounds/test-empty.ogg", "");
  Resources::Register("sounds/test-cut.ogg", music.substr(0, 2000));
  int effects = audio->OpenChannel("Sfx source");
  for (const char* name : {"test-garbage", "test-empty", "test-cut", "test-missing"}) {
    SCOPED_TRACE(name);
    Log::Clear();
    const AudioClip* clip = audio->LoadClip(name);
    EXPECT_EQ(clip->length, 0.f);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    audio->PlayOneShot(effects, *clip, 1);
    audio->Start(effects, *clip, true);
    EXPECT_TRUE(Sounding().empty());
  }
}

TEST(SdlAudioGlide, ALevelChangeIsARampOfAFewMillisecondsNotAStep) {
  struct Case {
    const char* what;
    float from, to;
    bool jump;
  };
  const Case cases[] = {
      {"fading out for a pause", 1, 0, false},
      {"a mute", 0.8f, 0, false},
      {"a cross-fade step", 0.4f, 0.45f, false},
      {"a new play starts at its level", 1, 0.3f, true},
  };
  const int frames = 2048, amplitude = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SdlAudio::Glide glide;
    glide.current = c.from;
    glide.target = c.to;
    glide.jump = c.jump;
    std::vector<Sint16> samples(frames * 2, amplitude);
    SdlAudio::ApplyGlide(glide, samples.data(), static_cast<int>(samples.size() * sizeof(Sint16)));
    const double rampFrames = SdlAudio::GLIDE_SECONDS * SdlAudio::SAMPLE_RATE;
    double largestStep = 0;
    for (int f = 1; f < frames; ++f) largestStep = std::max(largestStep, std::fabs(samples[f * 2] - samples[f * 2 - 2] + 0.0));
    if (c.jump) {
      EXPECT_EQ(samples[0], std::lround(amplitude * c.to));
    } else {
      EXPECT_LE(largestStep, amplitude / rampFrames + 1);
      EXPECT_NEAR(samples[0], amplitude * c.from, amplitude / rampFrames + 1);
    }
    EXPECT_EQ(samples.back(), std::lround(amplitude * c.to));  // arrived within the buffer
    EXPECT_FLOAT_EQ(glide.current, c.to);
    EXPECT_EQ(samples[frames * 2 - 1], samples[frames * 2 - 2]);  // both sides alike
  }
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
  audio->Advance();
  audio->Stop(channel);
  audio->CloseChannel(channel);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
  EXPECT_TRUE(Log::Contains("no sound device"));
}

}  // namespace
}  // namespace wb
