// soundgen: makes the game's sounds from their scores and checks the shipped files.
//   soundgen make [FOLDER]    writes FOLDER/<name>.ogg for every sound (default assets/sounds)
//   soundgen check [FOLDER]   decodes every shipped sound, prints its measures and fails when an
//                             effect falls under its line on a phone's speaker
//   soundgen mix FILE         measures a capture of the game's mixed output (SDL's disk driver:
//                             16-bit stereo, 44.1 kHz): its peak, full-scale samples, each sound
//                             in it; fails when a sample reached full scale
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "Analysis.h"
#include "MixCapture.h"
#include "SoundCatalogue.h"
#include "SpeakerCheck.h"

using namespace soundgen;

namespace {

void PrintRow(const std::string& name, const Pcm& pcm, std::size_t bytes) {
  bool music = IsMusic(name);
  double loudness = music ? IntegratedLoudness(pcm) : MaxMomentaryLoudness(pcm, EFFECT_WINDOW);
  std::printf("%-18s %6.2f s %2d ch %7.1f KiB  loudness %6.1f LUFS  peak %5.1f dB", name.c_str(), pcm.Seconds(),
              pcm.channels, bytes / 1024.0, loudness, PeakDb(pcm));
  if (music) std::printf("  seam %.2f (step %.2f)", LoopSeamRatio(pcm), LoopSeamStep(pcm));
}

int Make(const std::string& folder) {
  for (const std::string& name : SoundNames()) {
    MadeSound made = MakeSound(name);
    std::string path = folder + "/" + name + ".ogg";
    std::ofstream out(path, std::ios::binary);
    out << made.ogg;
    if (!out) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
    PrintRow(name, made.pcm, made.ogg.size());
    std::printf("\n");
  }
  return 0;
}

int Check(const std::string& folder) {
  int bad = 0;
  std::map<std::string, Pcm> sounds;
  std::map<std::string, std::size_t> sizes;
  for (const std::string& name : SoundNames()) {
    std::string path = folder + "/" + name + ".ogg";
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto pcm = DecodeOggVorbis(bytes);
    if (!pcm) {
      std::fprintf(stderr, "soundgen: %s is missing or not Ogg Vorbis\n", path.c_str());
      ++bad;
      continue;
    }
    sizes[name] = bytes.size();
    sounds[name] = std::move(*pcm);
  }
  if (bad) return 1;
  SpeakerCheck speaker(sounds.at("bgm1"), sounds.at("bgm2"));
  std::printf("on a phone's speaker the title music is %.1f LUFS, the play music %.1f LUFS\n",
              speaker.TitleMusicLoudness(), speaker.PlayMusicLoudness());
  for (const std::string& name : SoundNames()) {
    PrintRow(name, sounds[name], sizes[name]);
    if (!IsMusic(name)) {
      SpeakerMeasure m = speaker.Measure(EntryNamed(name), sounds[name]);
      std::printf("  above 400 Hz %3.0f %% (line %2.0f)  over the music on a phone %+5.1f dB (line %+5.1f)%s",
                  100 * m.shareAbove400, 100 * m.shareLine, m.overMusic, m.overMusicLine,
                  m.Passes() ? "" : "  UNDER THE LINE");
      if (!m.Passes()) ++bad;
    }
    std::printf("\n");
  }
  if (bad) std::fprintf(stderr, "soundgen: %d sounds fall under their lines\n", bad);
  return bad ? 1 : 0;
}

int Mix(const std::string& file) {
  auto pcm = ReadRawCapture(file);
  if (!pcm || pcm->samples.empty()) {
    std::fprintf(stderr, "soundgen: %s is missing or empty\n", file.c_str());
    return 1;
  }
  const std::size_t clipped = FullScaleSamples(*pcm);
  std::printf("%s: %.2f s, peak %.1f dB of full scale, %zu samples at full scale\n", file.c_str(), pcm->Seconds(),
              PeakDb(*pcm), clipped);
  for (const CaptureEvent& e : FindEvents(*pcm))
    std::printf("  %7.2f s  %5.2f s long  loudness %6.1f LUFS  peak %6.1f dB\n", e.start, e.seconds, e.loudness,
                e.peakDb);
  return clipped ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  std::string folder = argc > 2 ? argv[2] : "assets/sounds";
  try {
    if (command == "make") return Make(folder);
    if (command == "check") return Check(folder);
    if (command == "mix" && argc > 2) return Mix(argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "usage: soundgen make|check [FOLDER] | mix FILE\n");
  return 2;
}
