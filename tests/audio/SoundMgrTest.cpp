// The sound manager on the headless recorder: the switches and what they store, mute and tell;
// the music operations; effects; counted plays; the cross-fade.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "audio/SoundMgr.h"
#include "platform/Prefs.h"
#include "scene/GameScene.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

using Op = HeadlessAudio::Op;

class SoundMgrTest : public test::EngineTest {
 protected:
  void SetUp() override { EngineTest::SetUp(); }
  void TearDown() override { EngineTest::TearDown(); }

  /// Stores the switches as given (none = the key is missing) and starts a manager with
  /// test clips in its music slot and two effect slots.
  SoundMgr& Start(std::optional<int> music = std::nullopt, std::optional<int> sound = std::nullopt) {
    if (music) Prefs::SetInt(SoundMgr::MUSIC_PREF_KEY, *music);
    if (sound) Prefs::SetInt(SoundMgr::SOUND_PREF_KEY, *sound);
    mgr = &root().AddChild("SoundMgr").AddComponent<SoundMgr>();
    mgr->bgm1.clip = &tune;
    mgr->button1.clip = &click;
    mgr->clear.clip = &jingle;
    mgr->MusicStatusChanged.Add([this](bool on) { musicHeard.push_back(on); });
    mgr->SoundStatusChanged.Add([this](bool on) { soundHeard.push_back(on); });
    mgr->Initialize();
    return *mgr;
  }
  const HeadlessAudio::Channel& Recorded(const char* name) {
    const auto* c = host.audio.FindChannel(name);
    EXPECT_NE(c, nullptr) << name;
    static const HeadlessAudio::Channel none;
    return c ? *c : none;
  }
  int Stored(const char* key) { return Prefs::HasKey(key) ? Prefs::GetInt(key) : -1; }
  int Starts(const char* channel) {
    int n = 0;
    for (const auto& e : host.audio.Events()) n += e.op == Op::Start && e.channel == channel;
    return n;
  }
  std::vector<float> OneShotScales() {
    std::vector<float> scales;
    for (const auto& e : host.audio.Events())
      if (e.op == Op::OneShot) scales.push_back(e.volumeScale);
    return scales;
  }

  AudioClip tune{"bgm1", 64.f};
  AudioClip otherTune{"bgm2", 30.f};
  AudioClip click{"button1", 0.3f};
  AudioClip jingle{"clear", 1.5f};
  SoundMgr* mgr = nullptr;
  std::vector<bool> musicHeard, soundHeard;
};

TEST_F(SoundMgrTest, InitializeAppliesTheStoredSwitchesAsMutesAndTellsNoOne) {
  struct Case {
    const char* what;
    std::optional<int> music, sound;
    int musicStored, soundStored;
    bool musicMuted, sfxMuted;
  };
  const Case cases[] = {
      {"first run: no keys", std::nullopt, std::nullopt, 1, 1, false, false},
      {"both on", 1, 1, 1, 1, false, false},
      {"music off", 0, 1, 0, 1, true, false},
      {"effects off", 1, 0, 1, 0, false, true},
      {"a value other than 1 reads as off", 7, 1, 0, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::DeleteAll();
    musicHeard.clear();
    soundHeard.clear();
    if (mgr) mgr->Object().Destroy();
    Frame();
    Start(c.music, c.sound);
    EXPECT_EQ(Stored(SoundMgr::MUSIC_PREF_KEY), c.musicStored);
    EXPECT_EQ(Stored(SoundMgr::SOUND_PREF_KEY), c.soundStored);
    EXPECT_EQ(Recorded("Bgm Source 1").muted, c.musicMuted);
    EXPECT_EQ(Recorded("Bgm Source 2").muted, c.musicMuted);
    EXPECT_EQ(Recorded("Sfx source").muted, c.sfxMuted);
    EXPECT_EQ(Recorded("Bgm Source 1").loop, true);
    EXPECT_EQ(Recorded("Sfx source").loop, false);
    if (!c.music || *c.music == 1) {
      EXPECT_TRUE(musicHeard.empty());
    }  // stored what it read
    EXPECT_TRUE(soundHeard.empty() || (c.sound && *c.sound != 0 && *c.sound != 1));
  }
}

TEST_F(SoundMgrTest, MusicSwitchOperations) {
  enum class Before { Stopped, Playing, Paused };
  enum class Action { ToggleMusic, SetMusicOnFalse, SetMusicOnTrue };
  struct Case {
    const char* what;
    int stored;
    Before before;
    Action action;
    int storedAfter;
    bool mutedAfter;
    PlayingState stateAfter;
    std::vector<bool> heard;
  };
  const Case cases[] = {
      {"toggle while bgm1 plays pauses and mutes",
       1,
       Before::Playing,
       Action::ToggleMusic,
       0,
       true,
       PlayingState::Paused,
       {false}},
      {"the second toggle resumes and unmutes",
       0,
       Before::Paused,
       Action::ToggleMusic,
       1,
       false,
       PlayingState::Playing,
       {true}},
      {"toggle with no music playing only switches",
       1,
       Before::Stopped,
       Action::ToggleMusic,
       0,
       true,
       PlayingState::Stopped,
       {false}},
      {"toggle on while the music plays muted leaves it playing",
       0,
       Before::Playing,
       Action::ToggleMusic,
       1,
       false,
       PlayingState::Playing,
       {true}},
      {"SetMusicOn(false) while playing: goes on muted",
       1,
       Before::Playing,
       Action::SetMusicOnFalse,
       0,
       true,
       PlayingState::Playing,
       {false}},
      {"SetMusicOn(false) when already off tells no one",
       0,
       Before::Playing,
       Action::SetMusicOnFalse,
       0,
       true,
       PlayingState::Playing,
       {}},
      {"SetMusicOn(true) does not resume paused music",
       0,
       Before::Paused,
       Action::SetMusicOnTrue,
       1,
       false,
       PlayingState::Paused,
       {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (mgr) mgr->Object().Destroy();
    Frame();
    musicHeard.clear();
    SoundMgr& m = Start(c.stored, 1);
    if (c.before != Before::Stopped) m.PlayMusic(m.bgm1, true);
    if (c.before == Before::Paused) m.PauseMusic();
    musicHeard.clear();
    switch (c.action) {
      case Action::ToggleMusic: m.ToggleMusic(); break;
      case Action::SetMusicOnFalse: m.SetMusicOn(false); break;
      case Action::SetMusicOnTrue: m.SetMusicOn(true); break;
    }
    EXPECT_EQ(Stored(SoundMgr::MUSIC_PREF_KEY), c.storedAfter);
    EXPECT_EQ(m.IsMusicON(), c.storedAfter == 1);
    EXPECT_EQ(Recorded("Bgm Source 1").muted, c.mutedAfter);
    EXPECT_EQ(Recorded("Bgm Source 2").muted, c.mutedAfter);
    EXPECT_EQ(m.MusicState(), c.stateAfter);
    EXPECT_EQ(musicHeard, c.heard);
    if (c.before != Before::Stopped) {
      EXPECT_EQ(Recorded("Bgm Source 1").clip, "bgm1");
      EXPECT_EQ(Recorded("Bgm Source 1").paused, c.stateAfter == PlayingState::Paused);
    }
  }
}

TEST_F(SoundMgrTest, ToggleMusicTwiceComesBackToWhereItWas) {
  SoundMgr& m = Start();
  m.PlayMusic(m.bgm1, true);
  m.ToggleMusic();
  m.ToggleMusic();
  EXPECT_EQ(musicHeard, (std::vector<bool>{false, true}));
  EXPECT_EQ(Stored(SoundMgr::MUSIC_PREF_KEY), 1);
  EXPECT_EQ(m.MusicState(), PlayingState::Playing);
  const auto& bgm = Recorded("Bgm Source 1");
  EXPECT_TRUE(bgm.playing && !bgm.paused && !bgm.muted);
  EXPECT_EQ(Starts("Bgm Source 1"), 1);  // resumed, not started again
}

TEST_F(SoundMgrTest, PlayMusicOfTheTuneThatPlaysChangesNothingButRestartsAfterAPause) {
  struct Case {
    const char* what;
    bool pauseFirst;
    AudioClip* playing;
    int startsAfter;
  };
  const Case cases[] = {
      {"the same tune playing", false, &tune, 1},
      {"the same tune paused", true, &tune, 2},
      {"another tune playing", false, &otherTune, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (mgr) mgr->Object().Destroy();
    Frame();
    host.audio.ClearEvents();
    SoundMgr& m = Start();
    Sound first{c.playing};
    m.PlayMusic(first, true);
    if (c.pauseFirst) m.PauseMusic();
    m.PlayMusic(m.bgm1, true);
    EXPECT_EQ(Starts("Bgm Source 1"), c.startsAfter);
    EXPECT_EQ(m.MusicState(), PlayingState::Playing);
    const auto& bgm = Recorded("Bgm Source 1");
    EXPECT_EQ(bgm.clip, "bgm1");
    EXPECT_TRUE(bgm.playing && !bgm.paused && bgm.loop);
  }
}

TEST_F(SoundMgrTest, StopMusicTakesTheClipsAway) {
  SoundMgr& m = Start();
  m.PlayMusic(m.bgm1, true);
  m.StopMusic();
  EXPECT_EQ(m.MusicState(), PlayingState::Stopped);
  EXPECT_EQ(m.ActiveBgmSource()->Clip(), nullptr);
  EXPECT_FALSE(Recorded("Bgm Source 1").playing);
  m.PauseMusic();  // nothing to pause
  EXPECT_EQ(m.MusicState(), PlayingState::Stopped);
  m.ResumeMusic();
  EXPECT_EQ(m.MusicState(), PlayingState::Stopped);
}

TEST_F(SoundMgrTest, EffectsOffSilencesEveryLaterEffectAndOnBringsThemBack) {
  SoundMgr& m = Start();
  m.PlayOneShot(m.button1);
  m.SetSoundOn(false);
  m.PlayOneShot(m.button1);
  m.PlayOneShot(m.clear);
  EXPECT_TRUE(Recorded("Sfx source").muted);  // also what still sounds goes quiet at once
  m.SetSoundOn(true);
  m.PlayOneShot(m.clear);
  EXPECT_EQ(host.audio.HeardOneShots(), (std::vector<std::string>{"button1", "clear"}));
  EXPECT_EQ(soundHeard, (std::vector<bool>{false, true}));
  EXPECT_EQ(Stored(SoundMgr::SOUND_PREF_KEY), 1);
  m.ToggleSound();
  EXPECT_FALSE(m.IsSoundOn());
  m.SetSoundOn(false);  // already off: stored again, no one told
  EXPECT_EQ(soundHeard, (std::vector<bool>{false, true, false}));
}

TEST_F(SoundMgrTest, OneShotOnAMusicChannelOnlyWhileTheMusicIsOn) {
  SoundMgr& m = Start();
  m.PlayOneShot(*m.ActiveBgmSource(), m.clear);
  m.SetMusicOn(false);
  m.PlayOneShot(*m.ActiveBgmSource(), m.clear);
  int onMusic = 0;
  for (const auto& e : host.audio.Events()) onMusic += e.op == Op::OneShot && e.channel == "Bgm Source 1";
  EXPECT_EQ(onMusic, 1);
}

TEST_F(SoundMgrTest, StopSoundCutsTheEffectChannel) {
  SoundMgr& m = Start();
  m.PlayOneShot(m.clear);
  m.StopSound();
  ASSERT_FALSE(host.audio.Events().empty());
  EXPECT_EQ(host.audio.Events().back().op, Op::Stop);
  EXPECT_EQ(host.audio.Events().back().channel, "Sfx source");
}

TEST_F(SoundMgrTest, EightCountedPlaysAtOnceSoundAtFallingVolumesAndTheEighthIsDropped) {
  SoundMgr& m = Start();
  ASSERT_EQ(m.maxSimultaneousSounds, 7);
  Frame();
  host.audio.ClearEvents();
  for (int i = 0; i < 8; ++i) m.PlayAutoVolume(m.clear);
  const std::vector<float> scales = OneShotScales();
  ASSERT_EQ(scales.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(scales[i], 1.f / static_cast<float>(i + 1)) << "play " << i + 1;
  EXPECT_EQ(m.clear.simultaneousPlayCount, 7);

  // Each count is released 0.7 x the clip's length (1.05 s here) after its play began.
  const float release = SoundMgr::AUTO_VOLUME_RELEASE * jingle.length;
  Step(release - 0.1f);
  EXPECT_EQ(m.clear.simultaneousPlayCount, 7);
  Step(0.2f);
  EXPECT_EQ(m.clear.simultaneousPlayCount, 0);
  m.PlayAutoVolume(m.clear);
  EXPECT_FLOAT_EQ(OneShotScales().back(), 1.f);
}

TEST_F(SoundMgrTest, CountedPlaysOfDifferentSoundsAreCountedApart) {
  SoundMgr& m = Start();
  m.PlayAutoVolume(m.clear);
  m.PlayAutoVolume(m.button1);
  EXPECT_EQ(OneShotScales(), (std::vector<float>{1.f, 1.f}));
  Step(SoundMgr::AUTO_VOLUME_RELEASE * click.length + 0.05f);
  EXPECT_EQ(m.button1.simultaneousPlayCount, 0);
  EXPECT_EQ(m.clear.simultaneousPlayCount, 1);
}

TEST_F(SoundMgrTest, ATwoSecondCrossFadeIsHalfWayAfterOneSecondAndStopsTheOldTuneAfterItsEnd) {
  SoundMgr& m = Start();
  m.PlayMusic(m.bgm1, true);
  Frame();
  Sound next{&otherTune};
  m.PlayCrossFadeMusic(next, 2.f);
  ASSERT_EQ(m.ActiveBgmSourceIndex(), 1);
  EXPECT_EQ(Recorded("Bgm Source 2").clip, "bgm2");
  EXPECT_TRUE(Recorded("Bgm Source 2").playing);

  Step(1.f);
  EXPECT_NEAR(Recorded("Bgm Source 2").volume, 0.5f, 0.03f);
  EXPECT_NEAR(Recorded("Bgm Source 1").volume, 0.5f, 0.03f);
  EXPECT_TRUE(Recorded("Bgm Source 1").playing);

  // The sum reaches 1 on some frame; the old channel is stopped on the frame after it.
  int frames = 0;
  while (Recorded("Bgm Source 2").volume < 1.f && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_FLOAT_EQ(Recorded("Bgm Source 1").volume, 0.f);
  EXPECT_TRUE(Recorded("Bgm Source 1").playing);
  Frame();
  EXPECT_FALSE(Recorded("Bgm Source 1").playing);
  EXPECT_TRUE(Recorded("Bgm Source 2").playing);
  EXPECT_EQ(m.MusicState(), PlayingState::Playing);

  m.PlayCrossFadeMusic(next, 2.f);  // the tune that plays: nothing happens
  EXPECT_EQ(m.ActiveBgmSourceIndex(), 1);
}

TEST_F(SoundMgrTest, ACrossFadeFromPausedMusicUnpausesBothChannels) {
  SoundMgr& m = Start();
  m.PlayMusic(m.bgm1, true);
  m.PauseMusic();
  Sound next{&otherTune};
  m.PlayCrossFadeMusic(next, 1.f);
  EXPECT_FALSE(Recorded("Bgm Source 1").paused);
  EXPECT_TRUE(Recorded("Bgm Source 2").playing);
  EXPECT_EQ(m.MusicState(), PlayingState::Paused);  // the state is the music operations' own
}

TEST_F(SoundMgrTest, SlotsWithoutClipsAndCallsBeforeInitializePlayNothingAndDoNotFail) {
  SoundMgr& bare = root().AddChild("Bare").AddComponent<SoundMgr>();
  bare.PlayOneShot(bare.button1);
  bare.PlayMusic(bare.bgm1, true);
  bare.ToggleMusic();
  bare.PlayAutoVolume(bare.clear);
  bare.StopSound();
  bare.StopMusic();
  SoundMgr& m = Start();
  m.PlayOneShot(m.blockFit);  // no clip in this slot
  m.PlayAutoVolume(m.blockFit);
  Frame();
  EXPECT_EQ(m.blockFit.simultaneousPlayCount, 0);
  EXPECT_TRUE(host.audio.HeardOneShots().empty());
}

TEST_F(SoundMgrTest, PlayByNameReachesTheSlotAndAWrongNameIsReported) {
  SoundMgr& m = Start();
  SoundMgr::ClearPlayed();
  SoundMgr::Play("button1");
  SoundMgr::Play("button2");
  EXPECT_EQ(SoundMgr::Played(), (std::vector<std::string>{"button1", "button2"}));
  EXPECT_EQ(host.audio.HeardOneShots(), (std::vector<std::string>{"button1"}));
  EXPECT_TRUE(Log::Contains("no sound slot named button2"));
  for (const std::string& name : SoundMgr::SlotNames()) EXPECT_NE(m.FindSlot(name), nullptr) << name;
  const std::vector<std::string> slots = {"bgm1",      "button1",   "uncheckBlockUp", "blockSelect",  "checkBlockRight",
                                          "blockFit",  "blockMove", "clearStar",      "clearTrophy",  "clear",
                                          "popupOpen", "bgm2",      "blockRefuse",    "wordComplete", "coinCount",
                                          "boomHint",  "meanHint"};
  EXPECT_EQ(SoundMgr::SlotNames(), slots);
}

}  // namespace
}  // namespace wb
