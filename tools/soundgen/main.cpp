// soundgen: makes the game's sounds from their scores and checks the shipped files.
//   soundgen make [FOLDER]    writes FOLDER/<name>.ogg for every sound (default assets/sounds)
//   soundgen check [FOLDER]   decodes every shipped sound and prints its measures
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Analysis.h"
#include "SoundCatalogue.h"

using namespace soundgen;

namespace {

void PrintRow(const std::string& name, const Pcm& pcm, std::size_t bytes) {
  bool music = IsMusic(name);
  double loudness = music ? IntegratedLoudness(pcm) : MaxMomentaryLoudness(pcm, EFFECT_WINDOW);
  std::printf("%-16s %6.2f s %2d ch %7.1f KiB  loudness %6.1f LUFS  peak %5.1f dB", name.c_str(), pcm.Seconds(),
              pcm.channels, bytes / 1024.0, loudness, PeakDb(pcm));
  if (music) std::printf("  seam %.2f (step %.2f)", LoopSeamRatio(pcm), LoopSeamStep(pcm));
  std::printf("\n");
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
  }
  return 0;
}

int Check(const std::string& folder) {
  int bad = 0;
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
    PrintRow(name, *pcm, bytes.size());
  }
  return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  std::string folder = argc > 2 ? argv[2] : "assets/sounds";
  try {
    if (command == "make") return Make(folder);
    if (command == "check") return Check(folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "usage: soundgen make|check [FOLDER]\n");
  return 2;
}
