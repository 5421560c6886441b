#include "SpeakerCheck.h"

#include <algorithm>
#include <map>

#include "Analysis.h"

namespace soundgen {

SpeakerCheck::SpeakerCheck(const Pcm& titleMusic, const Pcm& playMusic)
    : titleMusic_(IntegratedLoudness(ThroughPhoneSpeaker(titleMusic))),
      playMusic_(IntegratedLoudness(ThroughPhoneSpeaker(playMusic))) {}

double SpeakerCheck::OverMusicLine(const std::string& slot) {
  static const std::map<std::string, double> lines = {
      {"clear", 8},        {"clearStar", 7}, {"clearTrophy", 8}, {"checkBlockRight", 4}, {"blockFit", 4},
      {"wordComplete", 4}, {"boomHint", 4},  {"meanHint", 3},    {"blockSelect", 1},     {"uncheckBlockUp", 1},
      {"button1", 1},      {"popupOpen", 1}, {"blockRefuse", 0}, {"coinCount", -2},      {"blockMove", -6},
  };
  auto it = lines.find(slot);
  return it == lines.end() ? 0 : it->second;
}

SpeakerMeasure SpeakerCheck::Measure(const SoundEntry& entry, const Pcm& effect) const {
  SpeakerMeasure m;
  m.shareAbove400 = ShareAbove(effect, 400);
  m.shareLine = SHARE_LINE;
  m.overMusic = MaxMomentaryLoudness(ThroughPhoneSpeaker(effect), EFFECT_WINDOW) - std::max(titleMusic_, playMusic_);
  m.overMusicLine = OverMusicLine(entry.slot);
  return m;
}

}  // namespace soundgen
