#include "Music.h"

#include <algorithm>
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

// The play music's sections, eight bars each: which chords, whether the tune plays, and how
// busy the accompaniment is (0: held chords and a bell now and then, 1: half notes, 2:
// quarters, 3: eighths with a shaker).
struct Section {
  const Bar* bars;
  int busy;
};

const char* const PLAY_CHORDS_A[8] = {"Fmaj7", "Em7", "Dm7", "Cmaj7", "Fmaj7", "Em7", "Dm7", "Gsus4|G"};
const char* const PLAY_CHORDS_B[8] = {"Am7", "Em7", "Fmaj7", "Cmaj7", "Dm7", "Am7", "Fmaj7", "Gsus4|G"};

const Bar PLAY_OPEN[8] = {{PLAY_CHORDS_A[0], ""}, {PLAY_CHORDS_A[1], ""}, {PLAY_CHORDS_A[2], ""},
                          {PLAY_CHORDS_A[3], ""}, {PLAY_CHORDS_A[4], ""}, {PLAY_CHORDS_A[5], ""},
                          {PLAY_CHORDS_A[6], ""}, {PLAY_CHORDS_A[7], ""}};
const Bar PLAY_TUNE_A[8] = {
    {"Fmaj7", "A5/2 C6/1 A5/1"}, {"Em7", "G5/3 r/1"},          {"Dm7", "F5/1 A5/1 G5/1 F5/1"}, {"Cmaj7", "E5/3 r/1"},
    {"Fmaj7", "A5/1 C6/1 E6/2"}, {"Em7", "D6/1.5 C6/.5 B5/2"}, {"Dm7", "A5/2 F5/1 A5/1"},      {"Gsus4|G", "G5/3 r/1"},
};
const Bar PLAY_GROOVE[8] = {{PLAY_CHORDS_B[0], ""}, {PLAY_CHORDS_B[1], ""}, {PLAY_CHORDS_B[2], ""},
                            {PLAY_CHORDS_B[3], ""}, {PLAY_CHORDS_B[4], ""}, {PLAY_CHORDS_B[5], ""},
                            {PLAY_CHORDS_B[6], ""}, {PLAY_CHORDS_B[7], ""}};
const Bar PLAY_TUNE_B[8] = {
    {"Am7", "E6/2 C6/1 A5/1"}, {"Em7", "B5/3 r/1"},          {"Fmaj7", "C6/1 A5/1 F5/1 A5/1"}, {"Cmaj7", "G5/3 r/1"},
    {"Dm7", "F5/1 A5/1 D6/2"}, {"Am7", "C6/1.5 B5/.5 A5/2"}, {"Fmaj7", "A5/1 G5/1 F5/1 E5/1"}, {"Gsus4|G", "D5/3 r/1"},
};
const Bar PLAY_REST[8] = {{"Am7", "r/4"}, {"Em7", "r/4"}, {"Fmaj7", "r/4"}, {"Cmaj7", "r/4"},
                          {"Dm7", "r/4"}, {"Am7", "r/4"}, {"Fmaj7", "r/4"}, {"Gsus4|G", "r/4"}};
const Bar PLAY_TUNE_A2[8] = {
    {"Fmaj7", "A5/2 C6/1 A5/1"}, {"Em7", "G5/2 E5/2"},        {"Dm7", "F5/1 A5/1 C6/1 A5/1"},
    {"Cmaj7", "G5/2 E5/2"},      {"Fmaj7", "F5/1 A5/1 C6/2"}, {"Em7", "B5/2 G5/2"},
    {"Dm7", "A5/3 r/1"},         {"Gsus4|G", "r/4"},
};
const Section PLAY_SECTIONS[PLAY_BARS / 8] = {{PLAY_OPEN, 1},   {PLAY_TUNE_A, 2}, {PLAY_GROOVE, 3},
                                              {PLAY_TUNE_B, 2}, {PLAY_REST, 0},   {PLAY_TUNE_A2, 2}};

// A loose time that never falls before the piece's start: a note there would land at the end of
// the loop, right on the seam.
double OnTheBeat(Feel& feel, double t) { return std::max(0.0, feel.Time(t, 0.003)); }

// The bass an octave or two up where the chart has it deep: a phone plays nothing under
// about 80 Hz, and the harmonics of a note there still say which note it is.
double PhoneRoot(const char* name) {
  double f = NoteFrequency(name);
  while (f < 80) f *= 2;
  return f;
}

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
          if (bar >= 16)
            Bell(wet, {feel.Time(from + t), NoteFrequency(tone), step * 0.9, v * 0.8f, pan}, 2.0, 0.8, 0.9);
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

namespace soundgen {

Buffer RenderBgm2() {
  const double beat = 60.0 / PLAY_TEMPO, bar = 4 * beat;
  const auto frames = static_cast<std::size_t>(PLAY_BARS * bar * SAMPLE_RATE + 0.5);
  Buffer dry(frames, true), wet(frames, true);
  Noise noise(31);
  Feel feel;
  static const int WALK[] = {0, 2, 1, 3, 4, 2, 3, 1};

  for (int b = 0; b < PLAY_BARS; ++b) {
    const Section& section = PLAY_SECTIONS[b / 8];
    const Bar& score = section.bars[b % 8];
    const double at = b * bar;
    const bool last = b == PLAY_BARS - 1;
    auto halves = Split(score.chords, '|');
    for (std::size_t h = 0; h < halves.size(); ++h) {
      const Chord& chord = ChordNamed(halves[h]);
      double from = at + h * bar / halves.size(), span = bar / halves.size();
      // The last chord dies away before the loop comes round: the seam lies in near silence,
      // where the encoder's first and last blocks leave no step.
      const bool closing = last && h + 1 == halves.size();
      for (const char* tone : chord.pad)
        Pad(wet, {from, NoteFrequency(tone), closing ? span - 1.3 : span - 0.05, section.busy == 0 ? 0.11f : 0.09f, 0},
            noise, 0.7, 1.1);
      double root = PhoneRoot(chord.bass);
      PhoneBass(dry, {OnTheBeat(feel, from), root, closing ? span - 0.4 : std::min(span, 2.5 * beat),
                      feel.Velocity(0.22f), 0});
      if (section.busy >= 2 && halves.size() == 1)
        PhoneBass(dry, {feel.Time(from + 2.5 * beat, 0.003), root * 1.5, 1.2 * beat, feel.Velocity(0.14f), 0});

      if (section.busy > 0) {
        const double step = section.busy == 1 ? 2 * beat : section.busy == 2 ? beat : beat / 2;
        int k = 0;
        for (double t = 0; t < span - 0.01; t += step, ++k) {
          if (b == 0 && from + t < 0.01) continue;  // a mallet on the seam would sound like a click there
          const char* tone = chord.arp[WALK[k % 8] % chord.arp.size()];
          float v = feel.Velocity(section.busy == 3 ? (k % 2 ? 0.07f : 0.1f) : 0.1f);
          Marimba(wet, {OnTheBeat(feel, from + t), NoteFrequency(tone), step, v, (k % 2) ? 0.4f : -0.4f}, noise, 0.5);
        }
      } else if (b % 2 == 0 && h == 0) {
        // The quietest section: a bell now and then, high over the held chord.
        const char* tone = chord.arp[(b / 2) % chord.arp.size()];
        Bell(wet, {feel.Time(from + beat), 2 * NoteFrequency(tone), 2 * beat, 0.12f, 0.3f}, 2.0, 0.8, 1.0);
      }
    }

    double t = 0;
    for (const std::string& token : Split(score.tune, ' ')) {
      auto slash = token.find('/');
      double beats = std::stod(token.substr(slash + 1));
      std::string name = token.substr(0, slash);
      if (name != "r")
        Bell(wet, {feel.Time(at + t * beat), NoteFrequency(name), beats * beat * 0.95, feel.Velocity(0.26f), 0.1f});
      t += beats;
    }
    if (!score.tune[0]) t = 4;
    if (t > 4.001 || t < 3.999)
      throw std::logic_error("play bar " + std::to_string(b + 1) + " does not hold four beats");

    if (section.busy == 3 || (section.busy == 2 && b / 8 != 1)) {
      for (int e = 1; e < 8; e += 2)
        Shaker(dry, feel.Time(at + e * beat / 2, 0.004), feel.Velocity(0.035f), 0.3f, noise);
    }
    if (section.busy >= 2 && !last) Kick(dry, at, feel.Velocity(0.22f, 0.04f));
  }

  Buffer out(frames, true);
  out.Mix(dry, 1);
  out.Mix(wet, 1);
  Reverb(wet, out, 0.8f, 0.35f, 0.9f);
  return out;
}

}  // namespace soundgen
