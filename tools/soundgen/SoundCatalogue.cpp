#include "SoundCatalogue.h"

#include <cmath>
#include <stdexcept>

#include "Analysis.h"
#include "Effects.h"
#include "Music.h"

namespace soundgen {
namespace {

Pcm ToPcm(const Buffer& b, bool stereo) {
  Pcm pcm;
  pcm.rate = SAMPLE_RATE;
  pcm.channels = stereo ? 2 : 1;
  pcm.samples.reserve(b.Frames() * pcm.channels);
  for (std::size_t i = 0; i < b.Frames(); ++i) {
    if (stereo) {
      pcm.samples.push_back(b.Left(i));
      pcm.samples.push_back(b.Right(i));
    } else {
      pcm.samples.push_back(0.5f * (b.Left(i) + b.Right(i)));
    }
  }
  return pcm;
}

void Gain(Pcm& pcm, double db) {
  float g = static_cast<float>(std::pow(10.0, db / 20));
  for (float& s : pcm.samples) s *= g;
}

// Rounds off the few peaks above the ceiling (a soft knee), leaving the rest untouched.
void SoftCeiling(Pcm& pcm, double ceilingDb) {
  const float ceiling = static_cast<float>(std::pow(10.0, ceilingDb / 20)), knee = 0.8f * ceiling;
  for (float& s : pcm.samples) {
    float a = std::fabs(s);
    if (a <= knee) continue;
    float over = (a - knee) / (ceiling - knee);
    float shaped = knee + (ceiling - knee) * std::tanh(over);
    s = std::copysign(shaped, s);
  }
}

}  // namespace

std::string TakeName(const std::string& slot, int variant) {
  return variant == 0 ? slot : slot + "-" + std::to_string(variant + 1);
}

const std::vector<SoundEntry>& SoundEntries() {
  static const std::vector<SoundEntry> entries = [] {
    std::vector<SoundEntry> list{{"bgm1", "bgm1", 0, true, TITLE_MUSIC_LOUDNESS},
                                 {"bgm2", "bgm2", 0, true, PLAY_MUSIC_LOUDNESS}};
    for (const EffectScore& e : EffectScores())
      for (int v = 0; v < e.variants; ++v) list.push_back({TakeName(e.slot, v), e.slot, v, false, e.loudness});
    return list;
  }();
  return entries;
}

const std::vector<std::string>& SoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const SoundEntry& e : SoundEntries()) list.push_back(e.name);
    return list;
  }();
  return names;
}

const SoundEntry& EntryNamed(const std::string& name) {
  for (const SoundEntry& e : SoundEntries())
    if (e.name == name) return e;
  throw std::invalid_argument("no sound named " + name);
}

bool IsMusic(const std::string& name) { return name.rfind("bgm", 0) == 0; }

MadeSound MakeSound(const std::string& name) {
  const SoundEntry& entry = EntryNamed(name);
  MadeSound made;
  made.name = name;
  made.music = entry.music;
  if (entry.music) made.pcm = ToPcm(entry.slot == "bgm1" ? RenderBgm1() : RenderBgm2(), true);
  else made.pcm = ToPcm(RenderEffect(entry.slot, entry.variant), false);
  double loudness = made.music ? IntegratedLoudness(made.pcm) : MaxMomentaryLoudness(made.pcm, EFFECT_WINDOW);
  Gain(made.pcm, entry.loudness - loudness);
  // The encoder overshoots a struck sound's peaks a little: its ceiling is set lower.
  SoftCeiling(made.pcm, made.music ? PEAK_CEILING : PEAK_CEILING - 0.7);
  made.ogg = EncodeOggVorbis(made.pcm, made.music ? MUSIC_QUALITY : EFFECT_QUALITY);
  return made;
}

}  // namespace soundgen
