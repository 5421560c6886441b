// The desktop's mixer output on SDL's dummy sound device: each game channel's main play keeps
// a mixer channel of its own, one-shots share the rest, levels, pauses and stops reach every
// play of a channel and glide instead of stepping. Nothing opens before the game asks: clips
// loaded earlier keep their lengths and are decoded once the device is open, a main play asked
// for meanwhile starts when its clip is in, and an effect asked for meanwhile is dropped.
// Without a device or the sound libraries everything is silent and nothing fails.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "frontends/sdl/MusicStream.h"
#include "frontends/sdl/SdlAudio.h"
#include "platform/Log.h"
#include "platform/OggInfo.h"
#include "platform/Resources.h"

namespace wb {
namespace {

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    Log::Clear();
    audio = std::make_unique<SdlAudio>();
  }
  void TearDown() override {
    audio.reset();
    SDL_Quit();
  }
  std::set<int> Sounding() const {
    std::set<int> on;
    if (const MixerLibrary* mixer = audio->Mixer())
      for (int v = 0; v < SdlAudio::MIXER_CHANNELS; ++v)
        if (mixer->Playing(v) && !mixer->Paused(v)) on.insert(v);
    return on;
  }
  void AfterTheFade() {
    SDL_Delay(SdlAudio::FADE_CUT_MS + 5);
    audio->Advance();
  }
  std::multiset<float> Levels() const {
    std::multiset<float> levels;
    for (int v : Sounding()) levels.insert(audio->TargetLevel(v));
    return levels;
  }
  // The game's way: frames go by and each takes in what the decoder has finished.
  void FramesUntilReady(const AudioClip& clip) {
    for (int frame = 0; frame < 2000 && !audio->Ready(clip); ++frame) {
      SDL_Delay(5);
      audio->Advance();
    }
    ASSERT_TRUE(audio->Ready(clip)) << clip.name << " was never decoded";
  }

  std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, TwoTunesOverlapOnTheirOwnMixerChannelsAndEffectsShareTheRest) {
  audio->Open();
  ASSERT_FALSE(audio->Silent());
  const AudioClip* tune = audio->LoadClip("bgm1");
  const AudioClip* tap = audio->LoadClip("button1");
  audio->FinishDecoding();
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

// A copy of an effect whose second page (the codebooks) is damaged: the page structure, and so
// the length in the first page's header, still reads, but nothing can be decoded.
std::string WithDamagedCodebooks(const std::string& ogg) {
  std::string damaged = ogg;
  std::size_t second = damaged.find("OggS", 4);
  for (std::size_t i = second + 60; i < second + 200 && i < damaged.size(); ++i)
    damaged[i] = static_cast<char>(~damaged[i]);
  return damaged;
}

TEST_F(SdlAudioTest, ADamagedOrMissingSoundIsReportedOnceAndStaysSilent) {
  std::string music(*Resources::Bytes("sounds/bgm1.ogg"));
  Resources::Register("sounds/test-garbage.ogg", std::string(3000, 'x'));
  Resources::Register("sounds/test-empty.ogg", "");
  Resources::Register("sounds/test-cut.ogg", music.substr(0, 2000));
  Resources::Register("sounds/test-codebooks.ogg",
                      WithDamagedCodebooks(std::string(*Resources::Bytes("sounds/clear.ogg"))));
  struct Case {
    const char* name;
    bool lengthKnown;  // the header reads, the sound does not
  };
  const Case cases[] = {{"test-garbage", false},
                        {"test-empty", false},
                        {"test-cut", false},
                        {"test-missing", false},
                        {"test-codebooks", true}};
  int effects = audio->OpenChannel("Sfx source");
  std::vector<const AudioClip*> before;
  for (const Case& c : cases) before.push_back(audio->LoadClip(c.name));  // reported at once, or when decoded
  audio->Open();
  audio->FinishDecoding();
  EXPECT_EQ(Log::Count(LogLevel::Warning), static_cast<int>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(before[i]->length > 0, cases[i].lengthKnown);
    EXPECT_TRUE(Log::Contains(std::string("the sound ") + cases[i].name));
    audio->PlayOneShot(effects, *before[i], 1);
    audio->Start(effects, *before[i], true);
    audio->Advance();
    EXPECT_TRUE(Sounding().empty());
  }

  // The same files loaded while the device is open.
  audio = std::make_unique<SdlAudio>();
  audio->Open();
  effects = audio->OpenChannel("Sfx source");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " loaded with the device open");
    Log::Clear();
    const AudioClip* clip = audio->LoadClip(c.name);
    audio->FinishDecoding();
    EXPECT_EQ(clip->length > 0, c.lengthKnown);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    audio->PlayOneShot(effects, *clip, 1);
    audio->Start(effects, *clip, true);
    EXPECT_TRUE(Sounding().empty());
  }
}

TEST_F(SdlAudioTest, ClipsLoadedBeforeTheDeviceOpensKeepTheirLengthsAndAreDecodedOnceItIs) {
  const AudioClip* tune = audio->LoadClip("bgm1");
  const AudioClip* tap = audio->LoadClip("button1");
  EXPECT_TRUE(audio->Silent());
  EXPECT_NEAR(tune->length, 64.f, 0.01f);  // from the header: counted plays need it from the start
  EXPECT_NEAR(tap->length, 0.15f, 0.03f);
  int effects = audio->OpenChannel("Sfx source");
  audio->PlayOneShot(effects, *tap, 1);  // no device yet: dropped

  audio->Open();
  EXPECT_FALSE(audio->Silent());
  EXPECT_FALSE(audio->Ready(*tap));      // decodes are taken in by the frames, not by Open
  audio->PlayOneShot(effects, *tap, 1);  // the device is open, the effect not decoded: dropped too
  FramesUntilReady(*tune);
  EXPECT_TRUE(audio->Ready(*tap));  // the effects come in before the music
  EXPECT_TRUE(Sounding().empty());  // and the effects asked for early never sound late
  EXPECT_NEAR(tune->length, 64.f, 0.01f);

  audio->PlayOneShot(effects, *tap, 1);
  EXPECT_EQ(Sounding().size(), 1u);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(SdlAudioTest, AMainPlayAskedForBeforeItsClipIsDecodedStartsWhenItIsIn) {
  using Action = std::function<void(SdlAudio&, int channel)>;
  struct Case {
    const char* what;
    Action meanwhile;       // after the start, before the clip is in
    float levelWhenIn;      // -1: nothing sounds when it comes in
    Action afterwards;      // once it is in
    float levelAfterwards;  // -1: nothing sounds then
  };
  auto nothing = [](SdlAudio&, int) {};
  const Case cases[] = {
      {"left alone: it starts at its channel's level", nothing, 0.4f, nothing, 0.4f},
      {"its level changed meanwhile", [](SdlAudio& a, int c) { a.SetLevel(c, 0.7f, false); }, 0.7f, nothing, 0.7f},
      {"muted meanwhile: it starts unheard", [](SdlAudio& a, int c) { a.SetLevel(c, 0.4f, true); }, 0.f,
       [](SdlAudio& a, int c) { a.SetLevel(c, 0.4f, false); }, 0.4f},
      {"paused meanwhile: it waits for the resume", [](SdlAudio& a, int c) { a.Pause(c); }, -1,
       [](SdlAudio& a, int c) { a.Resume(c); }, 0.4f},
      {"paused and resumed meanwhile", [](SdlAudio& a, int c) { a.Pause(c), a.Resume(c); }, 0.4f, nothing, 0.4f},
      {"stopped meanwhile", [](SdlAudio& a, int c) { a.Stop(c); }, -1, [](SdlAudio& a, int c) { a.Resume(c); }, -1},
      {"its channel closed meanwhile", [](SdlAudio& a, int c) { a.CloseChannel(c); }, -1, nothing, -1},
  };
  auto levels = [this](float level) { return level < 0 ? std::multiset<float>{} : std::multiset<float>{level}; };
  for (const Case& c : cases) {
    for (bool beforeTheDevice : {true, false}) {
      SCOPED_TRACE(std::string(c.what) +
                   (beforeTheDevice ? ", asked for before the device opened" : ", asked for after"));
      audio = std::make_unique<SdlAudio>();
      // Any clip serves for a main play; a short one keeps the test quick.
      const AudioClip* tune = audio->LoadClip("clearTrophy");
      int music = audio->OpenChannel("Bgm Source 1");
      audio->SetLevel(music, 0.4f, false);
      if (!beforeTheDevice) audio->Open();
      audio->Start(music, *tune, true);
      audio->Open();
      c.meanwhile(*audio, music);
      EXPECT_TRUE(Sounding().empty());
      FramesUntilReady(*tune);
      EXPECT_EQ(Levels(), levels(c.levelWhenIn));
      c.afterwards(*audio, music);
      EXPECT_EQ(Levels(), levels(c.levelAfterwards));
    }
  }
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST(SdlAudioWithoutSound, PlaysSilentlyAfterOneWarning) {
  struct Case {
    const char* what;
    const char* driver;
    SoundLibraries libraries;
    const char* warning;
  };
  const Case cases[] = {
      {"no sound device", "no-such-device", {}, "no sound device"},
      {"no mixer library", "dummy", {"libwb-no-such-mixer.so.0", VorbisDecoder::FILE_NAME}, "libwb-no-such-mixer.so.0"},
      {"no decoder library",
       "dummy",
       {MixerLibrary::FILE_NAME, "libwb-no-such-vorbisfile.so.3"},
       "libwb-no-such-vorbisfile.so.3"},
      {"a mixer library without the mixer's functions",
       "dummy",
       {"libm.so.6", VorbisDecoder::FILE_NAME},
       "has no Mix_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    Log::Clear();
    {
      SdlAudio audio(c.libraries);
      const AudioClip* tune = audio.LoadClip("bgm1");
      audio.Open();
      audio.Open();
      EXPECT_TRUE(audio.Silent());
      const AudioClip* tap = audio.LoadClip("button1");
      EXPECT_NEAR(tune->length, 64.f, 0.01f);  // still known: counted plays need it
      EXPECT_NEAR(tap->length, 0.15f, 0.03f);
      int channel = audio.OpenChannel("Bgm Source 1");
      audio.Start(channel, *tune, true);
      audio.PlayOneShot(channel, *tap, 1);
      audio.SetLevel(channel, 0.3f, true);
      audio.Pause(channel);
      audio.Resume(channel);
      audio.FinishDecoding();
      audio.Advance();
      audio.Stop(channel);
      audio.CloseChannel(channel);
      EXPECT_FALSE(audio.Ready(*tune));
    }
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Log::Contains(c.warning))
        << "warned: " << (Log::Count(LogLevel::Warning) ? "something else" : "nothing");
    SDL_Quit();
  }
}

TEST(ClipDecoderTest, ClipsComeAtTheMixersRateAndSampleFormatWhateverTheDeviceChose) {
  std::string error;
  auto vorbis = VorbisDecoder::Open(VorbisDecoder::FILE_NAME, &error);
  ASSERT_TRUE(vorbis) << error;
  const std::string ogg(*Resources::Bytes("sounds/clear.ogg"));
  const double seconds = ReadOggVorbisInfo(ogg)->Seconds();
  struct Case {
    int rate;
    SDL_AudioFormat format;
    int channels;
  };
  const Case cases[] = {{44100, AUDIO_S16SYS, 2},
                        {48000, AUDIO_S16SYS, 2},
                        {22050, AUDIO_S16SYS, 1},
                        {44100, AUDIO_S16SYS, 6},
                        {48000, AUDIO_F32SYS, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels, format " +
                 std::to_string(c.format));
    ClipDecoder decoder(*vorbis, {c.rate, c.format, c.channels});
    decoder.Add({{7, ogg}});
    decoder.WaitUntilDone();
    std::vector<ClipDecoder::Finished> finished = decoder.TakeFinished();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].id, 7);
    EXPECT_EQ(finished[0].error, "");
    // The effect is mono and stays so: the mixer's channel spreads it over the speakers.
    EXPECT_EQ(finished[0].channels, 1);
    const double frameBytes = SDL_AUDIO_BITSIZE(c.format) / 8.0;
    EXPECT_NEAR(finished[0].samples.size() / frameBytes / c.rate, seconds, 1.0 / c.rate);  // to the frame
    EXPECT_TRUE(decoder.TakeFinished().empty());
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
    for (int f = 1; f < frames; ++f)
      largestStep = std::max(largestStep, std::fabs(samples[f * 2] - samples[f * 2 - 2] + 0.0));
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

}  // namespace
}  // namespace wb

namespace wb {
namespace {

// A tune streamed a little at a time gives exactly the samples of the whole decode, and after
// its last sample, its first again (looping) or silence (not looping).
TEST(MusicStreamTest, AStreamedTuneIsTheWholeDecodeAndLoopsWithoutASeam) {
  std::string error;
  auto vorbis = VorbisDecoder::Open(VorbisDecoder::FILE_NAME, &error);
  ASSERT_TRUE(vorbis) << error;
  const std::string_view ogg = *Resources::Bytes("sounds/clearTrophy.ogg");  // short, and mono: spread to stereo
  VorbisDecoder::Samples whole;
  std::atomic<bool> never{false};
  ASSERT_TRUE(vorbis->Decode(ogg, never, &whole, &error)) << error;
  const auto* mono = reinterpret_cast<const Sint16*>(whole.bytes.data());
  const std::size_t frames = whole.bytes.size() / 2;
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    auto source = vorbis->OpenStream(ogg, &error);
    ASSERT_TRUE(source) << error;
    MusicStream stream(std::move(source), {44100, AUDIO_S16SYS, 2}, loop);
    std::vector<Sint16> heard;
    std::vector<Sint16> buffer(512 * 2);
    while (heard.size() < (2 * frames + 3000) * 2) {
      stream.DecodeAhead();
      stream.Fill(buffer.data(), 512);
      heard.insert(heard.end(), buffer.begin(), buffer.end());
    }
    // The spread to two channels goes through floating point: a step of rounding at most.
    int largest = 0;
    for (std::size_t f = 0; f < 2 * frames + 3000; ++f) {
      int expected = loop ? mono[f % frames] : (f < frames ? mono[f] : 0);
      largest = std::max({largest, std::abs(heard[f * 2] - expected), std::abs(heard[f * 2 + 1] - expected)});
    }
    EXPECT_LE(largest, 1);
    EXPECT_EQ(stream.PlayedOut(), !loop);
  }
}

}  // namespace
}  // namespace wb

namespace wb {
namespace {

// The worst pile-up the game could make, through a device that writes what it mixes to a file:
// both tunes at full level and every loud effect at once, twice over. Nothing reaches full scale.
TEST(SdlAudioMix, NoCombinationOfSoundsReachesFullScale) {
  const std::string file = ::testing::TempDir() + "wb-mix-pileup.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  {
    SdlAudio audio;
    audio.Open();
    if (audio.Silent()) {
      SDL_Quit();
      GTEST_SKIP() << "no disk sound device";
    }
    const char* loud[] = {"clear",    "clearTrophy", "clearStar-3", "blockFit-4", "checkBlockRight-5",
                          "boomHint", "wordComplete"};
    std::vector<const AudioClip*> clips;
    for (const char* name : loud) clips.push_back(audio.LoadClip(name));
    const AudioClip* title = audio.LoadClip("bgm1");
    const AudioClip* play = audio.LoadClip("bgm2");
    audio.FinishDecoding();
    int music1 = audio.OpenChannel("Bgm Source 1"), music2 = audio.OpenChannel("Bgm Source 2");
    int effects = audio.OpenChannel("Sfx source");
    audio.Start(music1, *title, true);
    audio.Start(music2, *play, true);
    for (int round = 0; round < 2; ++round)
      for (const AudioClip* clip : clips) audio.PlayOneShot(effects, *clip, 1);
    for (int frame = 0; frame < 40; ++frame) {
      SDL_Delay(10);
      audio.Advance();
    }
  }
  SDL_Quit();
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 44100u) << "the device wrote little";
  int loudest = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto s =
        static_cast<Sint16>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  }
  EXPECT_GT(loudest, 16000) << "the pile-up was mixed";
  EXPECT_LE(loudest, static_cast<int>(PeakLimiter::CEILING * 32767) + 1);
  std::remove(file.c_str());
}

}  // namespace
}  // namespace wb
