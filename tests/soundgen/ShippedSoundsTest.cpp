// The sounds the game ships: each decodes, is as long and as loud as it should be, the music
// loops without a click, the effects are told apart, and the generator makes them again.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "audio/SoundMgr.h"
#include "soundgen/Analysis.h"
#include "soundgen/SoundCatalogue.h"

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
  ASSERT_EQ(SoundNames(), wb::SoundMgr::SlotNames());
  for (const std::string& name : SoundNames()) {
    ASSERT_TRUE(decoded().count(name)) << name << " is missing or not Ogg Vorbis";
    EXPECT_EQ(Sound(name).rate, 44100) << name;
    EXPECT_EQ(Sound(name).channels, IsMusic(name) ? 2 : 1) << name;
  }
}

TEST_F(ShippedSounds, TheMusicRunsAMinuteAndTheEffectsAreShort) {
  for (const std::string& name : SoundNames()) {
    double seconds = Sound(name).Seconds();
    if (IsMusic(name)) {
      EXPECT_GE(seconds, 60.0) << name;
    } else {
      EXPECT_GE(seconds, 0.05) << name;
      // The jingles of a clear may ring for two seconds; a tap or a block sound stays short.
      EXPECT_LE(seconds, name.rfind("clear", 0) == 0 ? 2.6 : 1.0) << name;
    }
  }
}

TEST_F(ShippedSounds, TheEffectsShareOneLoudnessAndTheMusicSitsUnderThem) {
  for (const std::string& name : SoundNames()) {
    const Pcm& pcm = Sound(name);
    if (IsMusic(name)) EXPECT_NEAR(IntegratedLoudness(pcm), MUSIC_LOUDNESS, 1.0) << name;
    else EXPECT_NEAR(MaxMomentaryLoudness(pcm, EFFECT_WINDOW), EFFECT_LOUDNESS, 1.0) << name;
    EXPECT_LE(PeakDb(pcm), PEAK_CEILING + 0.5) << name << " comes too near full scale";
  }
  EXPECT_LT(MUSIC_LOUDNESS, EFFECT_LOUDNESS - 3);
}

TEST_F(ShippedSounds, TheMusicLoopsWithoutAClick) {
  const Pcm& music = Sound("bgm1");
  EXPECT_LT(LoopSeamRatio(music), 3.0);
  EXPECT_LT(LoopSeamStep(music), 0.5);
}

TEST_F(ShippedSounds, TheSeamMeasuresFindAClick) {
  // The same music cut short in the middle of a bar: the loop now jumps.
  Pcm cut = Sound("bgm1");
  cut.samples.resize(static_cast<std::size_t>(cut.rate * 41.3) * cut.channels);
  EXPECT_GT(LoopSeamRatio(cut) + LoopSeamStep(cut), 3.0);
}

TEST_F(ShippedSounds, NoTwoEffectsSoundAlike) {
  std::vector<std::string> effects(SoundNames().begin() + 1, SoundNames().end());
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
