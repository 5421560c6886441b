// Audio below the game: clip lengths read from the built-in Ogg files, and the channel
// component's state and what it tells the output.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "audio/SoundMgr.h"
#include "frontends/headless/HeadlessAudio.h"
#include "platform/AudioChannel.h"
#include "platform/Journal.h"
#include "platform/Log.h"
#include "platform/OggInfo.h"
#include "platform/Resources.h"
#include "platform/Toast.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

using Op = HeadlessAudio::Op;

TEST(OggInfo, ReadsTheLayoutAndLengthOfWholeStreamsOnly) {
  std::string music(*Resources::Bytes("sounds/bgm1.ogg")), tap(*Resources::Bytes("sounds/button1.ogg"));
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    int channels;
    float seconds;
  };
  const Case cases[] = {
      {"the music", music, true, 2, 64.f},
      {"an effect", tap, true, 1, 0.f},
      {"cut short", music.substr(0, music.size() / 2), false, 0, 0},
      {"cut inside the first page", music.substr(0, 40), false, 0, 0},
      {"with bytes after its end", music + "junk", false, 0, 0},
      {"not Ogg at all", std::string(500, 'x'), false, 0, 0},
      {"empty", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto info = ReadOggVorbisInfo(c.bytes);
    ASSERT_EQ(info.has_value(), c.read);
    if (!info) continue;
    EXPECT_EQ(info->channels, c.channels);
    EXPECT_EQ(info->sampleRate, 44100);
    if (c.seconds > 0) EXPECT_NEAR(info->Seconds(), c.seconds, 0.001f);
    else EXPECT_GT(info->Seconds(), 0.05f);
  }
}

TEST(AudioOutput, LoadsEachClipOnceWithItsLengthAndAMissingOneStaysSilent) {
  Log::Clear();
  HeadlessAudio audio;
  const AudioClip* music = audio.LoadClip("bgm1");
  EXPECT_EQ(audio.LoadClip("bgm1"), music);
  EXPECT_EQ(music->name, "bgm1");
  EXPECT_NEAR(music->length, 64.f, 0.001f);
  const AudioClip* missing = audio.LoadClip("nothing");
  audio.LoadClip("nothing");
  EXPECT_EQ(missing->length, 0.f);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
}

class AudioChannelTest : public test::EngineTest {};

TEST_F(AudioChannelTest, KeepsWhatItWasToldAndPassesItOn) {
  AudioClip clip{"tune", 10.f};
  AudioChannel& channel = root().AddChild("Music").AddComponent<AudioChannel>();
  const auto* recorded = host.audio.FindChannel("Music");
  ASSERT_NE(recorded, nullptr);

  channel.Pause();  // nothing plays: stays stopped
  EXPECT_EQ(channel.State(), AudioChannel::PlayState::Stopped);
  channel.Play();  // no clip: nothing starts
  EXPECT_EQ(channel.State(), AudioChannel::PlayState::Stopped);

  channel.SetClip(&clip);
  channel.SetLoop(true);
  channel.SetVolume(1.5f);
  EXPECT_EQ(channel.Volume(), 1.f);
  channel.SetVolume(0.25f);
  channel.Play();
  EXPECT_EQ(channel.State(), AudioChannel::PlayState::Playing);
  EXPECT_TRUE(recorded->playing && recorded->loop);
  EXPECT_EQ(recorded->clip, "tune");
  EXPECT_FLOAT_EQ(recorded->volume, 0.25f);

  channel.SetMute(true);
  channel.PlayOneShot(&clip, 0.5f);
  ASSERT_EQ(host.audio.Events().back().op, Op::OneShot);
  EXPECT_EQ(host.audio.Events().back().Heard(), 0.f);
  channel.SetMute(false);
  channel.PlayOneShot(&clip, 0.5f);
  EXPECT_FLOAT_EQ(host.audio.Events().back().Heard(), 0.125f);

  channel.Pause();
  EXPECT_EQ(channel.State(), AudioChannel::PlayState::Paused);
  EXPECT_TRUE(recorded->paused);
  channel.UnPause();
  EXPECT_EQ(channel.State(), AudioChannel::PlayState::Playing);
  EXPECT_FALSE(recorded->paused);

  AudioClip other{"other", 3.f};
  channel.SetClip(&other);  // a new clip cuts the old one's play
  EXPECT_EQ(channel.State(), AudioChannel::PlayState::Stopped);
  EXPECT_FALSE(recorded->playing);

  channel.Object().Destroy();
  Frame();
  EXPECT_EQ(host.audio.FindChannel("Music"), nullptr);
}

}  // namespace
}  // namespace wb

namespace wb {
namespace {

// The records kept for tests must not grow with the time played: a game left running for a
// day would otherwise fill its memory. Each keeps its newest entries, in order.
TEST(Journals, AGameThatRunsForHoursKeepsOnlyTheNewestEntriesOfItsRecords) {
  HeadlessAudio audio;
  const int channel = audio.OpenChannel("effects");
  AudioClip clip{"button1"};
  SoundMgr::ClearPlayed();
  Toast::Clear();
  struct Journal {
    const char* what;
    std::function<void(std::size_t)> add;
    std::function<std::vector<std::string>()> entries;
  };
  const Journal journals[] = {
      {"the sound output's calls",
       [&](std::size_t n) {
         clip.name = std::to_string(n);
         audio.PlayOneShot(channel, clip, 1);
       },
       [&] { return audio.HeardOneShots(); }},
      {"the sounds asked for", [](std::size_t n) { SoundMgr::Play(std::to_string(n)); },
       [] { return SoundMgr::Played(); }},
      {"the toasts", [](std::size_t n) { Toast::Show(std::to_string(n)); }, [] { return Toast::History(); }},
  };
  const std::size_t played = 5 * JOURNAL_KEPT + 17;
  for (const Journal& journal : journals) {
    SCOPED_TRACE(journal.what);
    for (std::size_t n = 0; n < played; ++n) journal.add(n);
    const std::vector<std::string> kept = journal.entries();
    ASSERT_GE(kept.size(), JOURNAL_KEPT);
    EXPECT_LE(kept.size(), 2 * JOURNAL_KEPT);
    for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], std::to_string(played - kept.size() + i));
  }
  SoundMgr::ClearPlayed();
  Toast::Clear();
  Log::Clear();
}

}  // namespace
}  // namespace wb
