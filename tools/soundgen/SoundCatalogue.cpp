#include "SoundCatalogue.h"

#include <cmath>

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

const std::vector<std::string>& SoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list{"bgm1"};
    for (const auto& e : EffectNames()) list.push_back(e);
    return list;
  }();
  return names;
}

bool IsMusic(const std::string& name) { return name.rfind("bgm", 0) == 0; }

MadeSound MakeSound(const std::string& name) {
  MadeSound made;
  made.name = name;
  made.music = IsMusic(name);
  made.pcm = made.music ? ToPcm(RenderBgm1(), true) : ToPcm(RenderEffect(name), false);
  double loudness = made.music ? IntegratedLoudness(made.pcm) : MaxMomentaryLoudness(made.pcm, EFFECT_WINDOW);
  Gain(made.pcm, (made.music ? MUSIC_LOUDNESS : EFFECT_LOUDNESS) - loudness);
  SoftCeiling(made.pcm, PEAK_CEILING);
  made.ogg = EncodeOggVorbis(made.pcm, made.music ? MUSIC_QUALITY : EFFECT_QUALITY);
  return made;
}

}  // namespace soundgen
