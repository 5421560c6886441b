#include "Music.h"

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {
namespace {

constexpr double BEAT = 60.0 / BGM_TEMPO;
constexpr double BAR = 4 * BEAT;

struct Chord {
  const char* bass;
  std::vector<const char*> pad;  // the held voicing
  std::vector<const char*> arp;  // the tones the broken chord walks through, low to high
};

const std::map<std::string, Chord>& Chords() {
  static const std::map<std::string, Chord> chords = {
      {"Cmaj7", {"C2", {"C3", "G3", "B3", "E4"}, {"C4", "E4", "G4", "B4", "C5"}}},
      {"Am7", {"A1", {"A2", "G3", "C4", "E4"}, {"A3", "C4", "E4", "G4", "A4"}}},
      {"Fmaj7", {"F2", {"F2", "A3", "C4", "E4"}, {"F3", "A3", "C4", "E4", "F4"}}},
      {"G6", {"G1", {"G2", "B3", "D4", "E4"}, {"G3", "B3", "D4", "E4", "G4"}}},
      {"Em7", {"E2", {"E2", "G3", "B3", "D4"}, {"E3", "G3", "B3", "D4", "E4"}}},
      {"Dm7", {"D2", {"D3", "A3", "C4", "F4"}, {"D4", "F4", "A4", "C5", "D5"}}},
      {"C7", {"C2", {"C3", "G3", "Bb3", "E4"}, {"C4", "E4", "G4", "Bb4", "C5"}}},
      {"G", {"G1", {"G2", "B3", "D4", "G4"}, {"G3", "B3", "D4", "G4", "B4"}}},
      {"Gsus4", {"G1", {"G2", "C4", "D4", "G4"}, {"G3", "C4", "D4", "G4", "C5"}}},
  };
  return chords;
}

// One bar: its chords (one, or two halves "A|B") and the tune over it as note/beats tokens
// ("r" is a rest).
struct Bar {
  const char* chords;
  const char* tune;
};

// A: the question and its answer; B: the tune climbs; C: it comes home and leads back to A.
const Bar SCORE[BGM_BARS] = {
    {"Cmaj7", "E5/1 G5/1 A5/1.5 G5/.5"},
    {"Am7", "E5/3 D5/1"},
    {"Fmaj7", "C5/1 D5/1 E5/1 A5/1"},
    {"G6", "G5/3 r/1"},
    {"Cmaj7", "E5/1 G5/1 A5/1.5 C6/.5"},
    {"Em7", "B5/2 G5/1 E5/1"},
    {"Fmaj7", "F5/1 E5/1 D5/1 C5/1"},
    {"Gsus4|G", "D5/3 r/1"},
    {"Fmaj7", "A5/.5 G5/.5 A5/1 C6/1 A5/1"},
    {"G6", "G5/.5 E5/.5 G5/1 D5/2"},
    {"Em7", "E5/.5 G5/.5 B5/1 A5/.5 G5/.5 E5/1"},
    {"Am7", "A5/3 r/1"},
    {"Dm7", "F5/.5 E5/.5 D5/1 A5/1 F5/1"},
    {"G", "G5/2 D5/1 B4/1"},
    {"Cmaj7", "C5/1 E5/1 G5/1 B5/1"},
    {"C7", "C6/2 Bb5/1 G5/1"},
    {"Fmaj7", "A5/1.5 G5/.5 F5/1 E5/1"},
    {"Em7", "G5/1.5 E5/.5 D5/1 B4/1"},
    {"Dm7", "D5/1 F5/1 A5/1 C6/1"},
    {"G", "B5/3 r/1"},
    {"Cmaj7", "G5/1 E5/1 C5/1.5 D5/.5"},
    {"Am7", "E5/1 C5/1 A4/2"},
    {"Dm7", "F5/1 A5/1 G5/1 F5/1"},
    {"Gsus4|G", "D5/2 r/2"},
};

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, by);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

const Chord& ChordNamed(const std::string& name) {
  auto it = Chords().find(name);
  if (it == Chords().end()) throw std::invalid_argument("no chord " + name);
  return it->second;
}

// The players keep time and dynamics a little loosely, as people do.
struct Feel {
  Noise noise{20240611};
  double Time(double t, double amount = 0.006) { return t + amount * noise.Next(); }
  float Velocity(float v, float amount = 0.08f) { return v * (1 + amount * noise.Next()); }
};

}  // namespace

Buffer RenderBgm1() {
  const auto frames = static_cast<std::size_t>(BGM_BARS * BAR * SAMPLE_RATE + 0.5);
  Buffer dry(frames, true), wet(frames, true);  // wet: what goes to the room
  Noise noise(7);
  Feel feel;

  for (int bar = 0; bar < BGM_BARS; ++bar) {
    const double at = bar * BAR;
    const bool intro = bar < 4, groove = bar >= 4, full = bar >= 8, last = bar == BGM_BARS - 1;
    auto halves = Split(SCORE[bar].chords, '|');
    for (std::size_t h = 0; h < halves.size(); ++h) {
      const Chord& chord = ChordNamed(halves[h]);
      double from = at + h * BAR / halves.size(), span = BAR / halves.size();
      // The pad holds the chord, a little under each change so the chords melt together.
      for (const char* tone : chord.pad)
        Pad(wet, {from, NoteFrequency(tone), span - 0.05, intro ? 0.1f : 0.12f, 0}, noise, 0.5, 0.9);
      // The bass: the root on one and three, the fifth's lead-in before three in the groove.
      double root = NoteFrequency(chord.bass);
      for (double beat = 0; beat < span / BEAT - 0.01; beat += 2)
        Bass(dry, {feel.Time(from + beat * BEAT, 0.003), root, 1.6 * BEAT, feel.Velocity(0.34f), 0});
      if (groove && halves.size() == 1)
        Bass(dry, {feel.Time(from + 1.5 * BEAT, 0.003), root * 1.5, 0.4 * BEAT, feel.Velocity(0.2f), 0});

      // The broken chord: quarter notes as the groove starts, eighths once it is full.
      static const int WALK[] = {0, 1, 2, 3, 4, 3, 2, 1};
      const double step = full ? BEAT / 2 : BEAT;
      if (groove) {
        int k = 0;
        for (double t = 0; t < span - 0.01; t += step, ++k) {
          const char* tone = chord.arp[WALK[k % 8] % chord.arp.size()];
          float pan = (k % 2) ? 0.35f : -0.35f;
          float v = feel.Velocity(k % 2 ? 0.09f : 0.12f);
          if (bar >= 16) Bell(wet, {feel.Time(from + t), NoteFrequency(tone), step * 0.9, v * 0.8f, pan}, 2.0, 0.8, 0.9);
          else Marimba(wet, {feel.Time(from + t), NoteFrequency(tone), step, v, pan}, noise, 0.45);
        }
      }
    }

    // The tune, on a soft bell, doubled an octave down on the marimba once the piece is full.
    double t = 0;
    for (const std::string& token : Split(SCORE[bar].tune, ' ')) {
      auto slash = token.find('/');
      double beats = std::stod(token.substr(slash + 1));
      std::string name = token.substr(0, slash);
      if (name != "r") {
        double f = NoteFrequency(name);
        double start = feel.Time(at + t * BEAT);
        float v = feel.Velocity(0.3f);
        Bell(wet, {start, f, beats * BEAT * 0.95, v, 0.1f});
        if (full) Marimba(wet, {start, f / 2, beats * BEAT, v * 0.35f, -0.15f}, noise, 0.6);
      }
      t += beats;
    }
    if (t > 4.001 || t < 3.999) throw std::logic_error("bar " + std::to_string(bar + 1) + " does not hold four beats");

    // Soft drums: the shaker from the start, the low drum once the groove starts; the last bar
    // thins out so the loop eases back into the quiet opening.
    for (int e = 0; e < 8; ++e) {
      bool offbeat = e % 2 == 1;
      if (!full && !offbeat) continue;
      Shaker(dry, feel.Time(at + e * BEAT / 2, 0.004), feel.Velocity(offbeat ? 0.05f : 0.03f), 0.3f, noise);
    }
    if (groove) {
      Kick(dry, at, feel.Velocity(0.4f, 0.04f));
      if (!last) Kick(dry, at + 2 * BEAT, feel.Velocity(0.32f, 0.04f));
    }
  }

  Buffer out(frames, true);
  out.Mix(dry, 1);
  out.Mix(wet, 1);
  Reverb(wet, out, 0.78f, 0.35f, 0.9f);
  return out;
}

}  // namespace soundgen
