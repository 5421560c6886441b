// The sounds the game ships: each decodes, is as long and as loud as it should be (in the
// order a player should feel them), carries on a phone's speaker, the music loops without a
// click, the effects are told apart, and the generator makes them again.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "audio/SoundMgr.h"
#include "soundgen/Analysis.h"
#include "soundgen/SoundCatalogue.h"
#include "soundgen/SpeakerCheck.h"

namespace soundgen {
namespace {

std::string ShippedBytes(const std::string& name) {
  std::ifstream in(std::string(WB_SOURCE_DIR) + "/assets/sounds/" + name + ".ogg", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShippedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const std::string& name : SoundNames()) {
      auto pcm = DecodeOggVorbis(ShippedBytes(name));
      if (pcm) decoded()[name] = std::move(*pcm);
    }
  }
  static std::map<std::string, Pcm>& decoded() {
    static std::map<std::string, Pcm> sounds;
    return sounds;
  }
  static const Pcm& Sound(const std::string& name) { return decoded().at(name); }
};

TEST_F(ShippedSounds, EveryGameSlotHasAShippedSoundThatDecodes) {
  std::vector<std::string> made = SoundNames(), played = wb::SoundMgr::ClipNames();
  std::sort(made.begin(), made.end());
  std::sort(played.begin(), played.end());
  ASSERT_EQ(made, played) << "the generator's takes and the game's slots differ";
  for (const std::string& name : SoundNames()) {
    ASSERT_TRUE(decoded().count(name)) << name << " is missing or not Ogg Vorbis";
    EXPECT_EQ(Sound(name).rate, 44100) << name;
    EXPECT_EQ(Sound(name).channels, IsMusic(name) ? 2 : 1) << name;
  }
}

TEST_F(ShippedSounds, TheMusicRunsMinutesAndTheEffectsAreShort) {
  for (const std::string& name : SoundNames()) {
    double seconds = Sound(name).Seconds();
    if (name == "bgm2") {
      // The play music runs under a whole stage: long enough not to wear at once.
      EXPECT_GE(seconds, 120.0);
      EXPECT_LE(seconds, 180.0);
    } else if (IsMusic(name)) {
      EXPECT_GE(seconds, 60.0) << name;
    } else {
      EXPECT_GE(seconds, 0.03) << name;
      // The jingles of a clear may ring for two seconds; a tap or a block sound stays short.
      EXPECT_LE(seconds, name.rfind("clear", 0) == 0 ? 2.6 : 1.3) << name;
    }
  }
  EXPECT_LE(Sound("blockMove").Seconds(), 0.1) << "the drag's tick is short";
}

TEST_F(ShippedSounds, EachSoundHasItsLoudnessAndNoneComesNearFullScale) {
  for (const SoundEntry& entry : SoundEntries()) {
    const Pcm& pcm = Sound(entry.name);
    double loudness = entry.music ? IntegratedLoudness(pcm) : MaxMomentaryLoudness(pcm, EFFECT_WINDOW);
    EXPECT_NEAR(loudness, entry.loudness, 1.0) << entry.name;
    EXPECT_LE(PeakDb(pcm), PEAK_CEILING + 0.5) << entry.name << " comes too near full scale";
  }
}

TEST_F(ShippedSounds, TheLoudnessOrderIsTheOneAPlayerShouldFeel) {
  auto loud = [&](const std::string& name) { return MaxMomentaryLoudness(Sound(name), EFFECT_WINDOW); };
  // louder, quieter, by at least (dB)
  const struct {
    const char* louder;
    const char* quieter;
    double by;
  } order[] = {
      {"clear", "blockFit", 2},
      {"clear", "checkBlockRight", 2},
      {"clearStar", "blockFit", 1},
      {"checkBlockRight", "blockMove", 6},
      {"blockFit", "blockMove", 6},
      {"blockFit", "blockSelect", 2},
      {"checkBlockRight", "coinCount", 4},
  };
  for (const auto& o : order)
    for (const SoundEntry& a : SoundEntries())
      for (const SoundEntry& b : SoundEntries()) {
        if (a.slot == o.louder && b.slot == o.quieter) {
          EXPECT_GE(loud(a.name) - loud(b.name), o.by) << a.name << " over " << b.name;
        }
      }
  for (const char* tune : {"bgm1", "bgm2"}) EXPECT_LT(IntegratedLoudness(Sound(tune)), loud("blockFit") - 5) << tune;
}

TEST_F(ShippedSounds, OnAPhonesSpeakerEveryEffectStandsAboveItsLine) {
  SpeakerCheck speaker(Sound("bgm1"), Sound("bgm2"));
  for (const SoundEntry& entry : SoundEntries()) {
    if (entry.music) continue;
    SpeakerMeasure m = speaker.Measure(entry, Sound(entry.name));
    EXPECT_GE(m.shareAbove400, m.shareLine) << entry.name << ": too much of it lies under 400 Hz";
    EXPECT_GE(m.overMusic, m.overMusicLine) << entry.name << ": lost under the music on a phone";
  }
}

TEST_F(ShippedSounds, ThePhoneMeasuresFindASoundAPhoneCannotPlay) {
  // A pure low knock, as the fit once was: nearly all of it under 400 Hz, and far quieter on a
  // phone than it reads on a meter.
  Pcm low{44100, 1, std::vector<float>(44100 / 4)};
  for (std::size_t i = 0; i < low.samples.size(); ++i)
    low.samples[i] = 0.3f * std::exp(-static_cast<float>(i) / 4000.f) * std::sin(2 * 3.14159265f * 150 * i / 44100.f);
  EXPECT_LT(ShareAbove(low, 400), 0.1);
  EXPECT_LT(MaxMomentaryLoudness(ThroughPhoneSpeaker(low)), MaxMomentaryLoudness(low) - 10);
}

TEST_F(ShippedSounds, TheMusicLoopsWithoutAClick) {
  for (const char* tune : {"bgm1", "bgm2"}) {
    EXPECT_LT(LoopSeamRatio(Sound(tune)), 3.0) << tune;
    EXPECT_LT(LoopSeamStep(Sound(tune)), 0.5) << tune;
  }
}

TEST_F(ShippedSounds, TheSeamMeasuresFindAClick) {
  // The same music cut short in the middle of a bar: the loop now jumps.
  Pcm cut = Sound("bgm1");
  cut.samples.resize(static_cast<std::size_t>(cut.rate * 41.3) * cut.channels);
  EXPECT_GT(LoopSeamRatio(cut) + LoopSeamStep(cut), 3.0);
}

TEST_F(ShippedSounds, NoTwoEffectsSoundAlike) {
  // The first take of each: the takes of one sound are meant to sound alike.
  std::vector<std::string> effects;
  for (const SoundEntry& entry : SoundEntries())
    if (!entry.music && entry.variant == 0) effects.push_back(entry.name);
  for (std::size_t i = 0; i < effects.size(); ++i)
    for (std::size_t j = i + 1; j < effects.size(); ++j) {
      BandProfile a = Bands(Sound(effects[i])), b = Bands(Sound(effects[j]));
      double difference = 0;
      for (std::size_t k = 0; k < a.size(); ++k) difference += std::fabs(a[k] - b[k]) / a.size();
      double la = Sound(effects[i]).Seconds(), lb = Sound(effects[j]).Seconds();
      bool lengthsDiffer = std::max(la, lb) > 1.3 * std::min(la, lb);
      EXPECT_TRUE(difference > 4.0 || lengthsDiffer)
          << effects[i] << " and " << effects[j] << " differ by only " << difference << " dB a band";
    }
}

TEST_F(ShippedSounds, TheGeneratorMakesTheShippedSoundsAgain) {
  for (const std::string& name : SoundNames()) {
    MadeSound made = MakeSound(name);
    const Pcm& shipped = Sound(name);
    ASSERT_EQ(made.pcm.samples.size(), shipped.samples.size()) << name;
    // Encoding loses a little; a changed score or synthesiser changes far more.
    double signal = 0, error = 0;
    for (std::size_t i = 0; i < shipped.samples.size(); ++i) {
      signal += made.pcm.samples[i] * made.pcm.samples[i];
      double d = made.pcm.samples[i] - shipped.samples[i];
      error += d * d;
    }
    EXPECT_GT(10 * std::log10(signal / std::max(error, 1e-12)), 15.0)
        << name << " is not what the generator makes: run the sounds target";
  }
}

}  // namespace
}  // namespace soundgen
