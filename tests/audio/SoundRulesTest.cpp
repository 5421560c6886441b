// The slots' rules as the sound manager applies them on the headless recorder: repeats kept
// apart, the tick dropped in a pick-up frame, the voices of a frequent sound capped, takes that
// vary and climbs that climb, the music ducked under the clear, the player's levels kept apart
// from the switches, and the vibration.
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/SoundMgr.h"
#include "platform/Prefs.h"
#include "scene/GameScene.h"
#include "support/EngineFixture.h"

namespace wb {
namespace {

class SoundRulesTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mgr = &root().AddChild("SoundMgr").AddComponent<SoundMgr>();
    // Every slot gets takes of its own, a second long but for the short ones.
    const std::map<std::string, float> lengths = {
        {"blockMove", 0.05f}, {"blockFit", 0.42f}, {"bgm1", 64}, {"bgm2", 150}};
    for (const std::string& slot : SoundMgr::SlotNames()) {
      std::vector<const AudioClip*> takes;
      for (int t = 0; t < SoundRuleOf(slot).takes; ++t) {
        auto it = lengths.find(slot);
        clips.push_back(
            std::make_unique<AudioClip>(AudioClip{TakeName(slot, t), it == lengths.end() ? 1.f : it->second}));
        takes.push_back(clips.back().get());
      }
      SoundMgr::SetTakes(*mgr->FindSlot(slot), takes);
    }
    mgr->Initialize();
    Frame();
    host.audio.ClearEvents();
  }
  void TearDown() override { EngineTest::TearDown(); }
  std::vector<std::string> Heard() {
    std::vector<std::string> heard = host.audio.HeardOneShots();
    host.audio.ClearEvents();
    return heard;
  }
  float MusicVolume() { return host.audio.FindChannel("Bgm Source 1")->volume; }

  SoundMgr* mgr = nullptr;
  std::vector<std::unique_ptr<AudioClip>> clips;
};

TEST_F(SoundRulesTest, RepeatsComeAtLeastSixtyMillisecondsApartAndATickNeverInAPickUpFrame) {
  struct Case {
    const char* what;
    std::vector<std::string> first;  // in one frame
    float after;                     // seconds of frames
    std::vector<std::string> then;   // in one frame after that
    std::vector<std::string> heardSlots;
  } cases[] = {
      {"two fits in one frame", {"blockFit", "blockFit"}, 0, {}, {"blockFit"}},
      {"a fit on the next frame (33 ms)", {"blockFit"}, 1.f / 30, {"blockFit"}, {"blockFit"}},
      {"a fit two frames later (67 ms)", {"blockFit"}, 2.f / 30, {"blockFit"}, {"blockFit", "blockFit"}},
      {"a tick in the frame of a pick-up from the tray", {"blockSelect", "blockMove"}, 0, {}, {"blockSelect"}},
      {"a tick in the frame a block leaves the board", {"uncheckBlockUp", "blockMove"}, 0, {}, {"uncheckBlockUp"}},
      {"a tick the frame after a pick-up", {"blockSelect"}, 1.f / 30, {"blockMove"}, {"blockSelect", "blockMove"}},
      {"different sounds in one frame", {"blockFit", "checkBlockRight"}, 0, {}, {"blockFit", "checkBlockRight"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Step(1.f);  // far from the case before
    host.audio.ClearEvents();
    for (const auto& slot : c.first) SoundMgr::Play(slot);
    if (c.after > 0) Step(c.after);
    for (const auto& slot : c.then) SoundMgr::Play(slot);
    std::vector<std::string> slots;
    for (const std::string& clip : Heard()) slots.push_back(clip.substr(0, clip.find('-')));
    EXPECT_EQ(slots, c.heardSlots);
  }
}

TEST_F(SoundRulesTest, AFrequentSoundIsCountedAndCappedInVoices) {
  // Fits every other frame (67 ms): each is counted for 0.7 x 0.42 s, so they pile up, each
  // quieter, until the cap drops the fourth and the fifth.
  std::vector<float> scales;
  for (int i = 0; i < 5; ++i) {
    SoundMgr::Play("blockFit");
    for (const auto& e : host.audio.Events())
      if (e.op == HeadlessAudio::Op::OneShot) scales.push_back(e.volumeScale);
    host.audio.ClearEvents();
    Step(2.f / 30);
  }
  EXPECT_EQ(scales, (std::vector<float>{1.f, 0.5f, 1.f / 3}));
  EXPECT_EQ(SoundRuleOf("blockFit").voices, 3);
}

TEST_F(SoundRulesTest, TheTakesOfAFrequentSoundVaryAndNeverRepeatBackToBack) {
  std::vector<std::string> heard;
  for (int i = 0; i < 40; ++i) {
    SoundMgr::Play("blockMove");
    for (const std::string& clip : Heard()) heard.push_back(clip);
    Step(0.1f);
  }
  ASSERT_EQ(heard.size(), 40u);
  for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i], heard[i - 1]) << i;
  EXPECT_EQ(std::set<std::string>(heard.begin(), heard.end()).size(), 4u);
}

TEST_F(SoundRulesTest, RightAnswersClimbOverARunAndTheStarsOverAClear) {
  // What was heard, with the steps (semitones) a play was raised by: "checkBlockRight+2".
  auto heardWithSteps = [&] {
    std::vector<std::string> heard;
    for (const auto& e : host.audio.Events()) {
      if (e.op != HeadlessAudio::Op::OneShot) continue;
      const long steps = std::lround(12 * std::log2(e.pitch));
      heard.push_back(e.clip + (steps ? "+" + std::to_string(steps) : ""));
    }
    host.audio.ClearEvents();
    return heard;
  };
  struct Case {
    const char* what;
    std::vector<std::string> plays;  // a second apart; "wait" is eleven seconds of nothing
    std::vector<std::string> heard;
  } cases[] = {
      {"a run climbs a pentatonic scale and stays on top",
       {"checkBlockRight", "checkBlockRight", "checkBlockRight", "checkBlockRight", "checkBlockRight",
        "checkBlockRight"},
       {"checkBlockRight", "checkBlockRight+2", "checkBlockRight+4", "checkBlockRight+7", "checkBlockRight+9",
        "checkBlockRight+9"}},
      {"a refused drop ends the run",
       {"checkBlockRight", "checkBlockRight", "blockRefuse", "checkBlockRight"},
       {"checkBlockRight", "checkBlockRight+2", "blockRefuse", "checkBlockRight"}},
      {"a long pause ends the run",
       {"checkBlockRight", "checkBlockRight", "wait", "checkBlockRight"},
       {"checkBlockRight", "checkBlockRight+2", "checkBlockRight"}},
      {"three stars ring up a chord, and a new clear starts them again",
       {"clear", "clearStar", "clearStar", "clearStar", "clear", "clearStar"},
       {"clear", "clearStar", "clearStar+3", "clearStar+8", "clear", "clearStar"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Step(12.f);
    host.audio.ClearEvents();
    for (const std::string& play : c.plays) {
      if (play == "wait") Step(11.f);
      else SoundMgr::Play(play);
      Step(1.f);
    }
    EXPECT_EQ(heardWithSteps(), c.heard);
  }
}

TEST_F(SoundRulesTest, TheMusicDucksAboutEightDecibelsUnderTheClearAndComesBack) {
  mgr->PlayMusic(mgr->bgm1, true);
  Frame();
  ASSERT_FLOAT_EQ(MusicVolume(), 1.f);
  SoundMgr::Play("clear");
  Step(0.3f);
  EXPECT_NEAR(20 * std::log10(MusicVolume()), -8, 0.5);
  SoundMgr::Play("clearStar");  // the stars keep it down
  Step(1.f);
  EXPECT_FLOAT_EQ(MusicVolume(), SoundMgr::DUCK_LEVEL);
  Step(2.5f);
  EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
}

TEST_F(SoundRulesTest, TheLevelsAreStoredApartFromTheSwitchesAndScaleTheChannels) {
  mgr->PlayMusic(mgr->bgm1, true);
  mgr->SetMusicVolume(0.5f);
  mgr->SetSoundVolume(0.25f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(host.audio.FindChannel("Sfx source")->volume, 0.25f);
  EXPECT_EQ(Prefs::GetInt(SoundMgr::MUSIC_VOLUME_PREF_KEY, -1), 50);
  EXPECT_EQ(Prefs::GetInt(SoundMgr::SOUND_VOLUME_PREF_KEY, -1), 25);
  // A switch off and on again comes back at the level it had.
  mgr->ToggleMusic();
  mgr->ToggleMusic();
  mgr->SetSoundOn(false);
  mgr->SetSoundOn(true);
  EXPECT_FLOAT_EQ(mgr->MusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(host.audio.FindChannel("Sfx source")->volume, 0.25f);
  // A stored level out of range reads as the nearest it can be.
  Prefs::SetInt(SoundMgr::MUSIC_VOLUME_PREF_KEY, 400);
  EXPECT_FLOAT_EQ(mgr->MusicVolume(), 1.f);
}

TEST_F(SoundRulesTest, ThePhoneVibratesAtALiftAFitAndTheClearWhileItsSwitchIsOn) {
  for (const char* slot : {"blockSelect", "blockFit", "blockMove", "clear", "button1"}) SoundMgr::Play(slot);
  EXPECT_EQ(host.vibrations.size(), 3u);
  ASSERT_FALSE(host.vibrations.empty());
  EXPECT_GT(host.vibrations.back().size(), 1u) << "the clear is a pattern, not a tap";
  mgr->SetHapticOn(false);
  host.vibrations.clear();
  Step(1.f);
  SoundMgr::Play("blockFit");
  EXPECT_TRUE(host.vibrations.empty());
  EXPECT_EQ(Prefs::GetInt(SoundMgr::HAPTIC_PREF_KEY, -1), 0);
}

}  // namespace
}  // namespace wb
