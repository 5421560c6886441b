#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace soundgen {
namespace {

constexpr double SECONDS = 3.0;  // room for the longest tail before trimming

Buffer Blank() { return Buffer(static_cast<std::size_t>(SECONDS * SAMPLE_RATE), false); }

// A short room around chimes and jingles, so they bloom a little and do not stop dead.
Buffer WithRoom(Buffer dry, float wet) {
  Buffer out = Blank();
  out.Mix(dry, 1);
  Reverb(dry, out, 0.55f, 0.4f, wet);
  return out;
}

double F(const char* note) { return NoteFrequency(note); }
double F(const char* note, double semitones) { return Transpose(NoteFrequency(note), semitones); }

// A tap on a button: a short wooden "tok", no glide, so it never sounds like a block.
Buffer Button1(int) {
  Buffer b = Blank();
  Noise noise(11);
  Chirp(b, 0, 1250, 1180, 0.01, 0.022, 1.f);
  Chirp(b, 0, 1250 * 2.76, 1180 * 2.76, 0.01, 0.009, 0.35f);
  Click(b, 0, 3800, 0.002, 0.35f, noise);
  return b;
}

// The block's target cells change: a soft paper tick, heard often while dragging. The takes
// differ in the paper's pitch and grain.
Buffer BlockMove(int v) {
  static const double CENTRE[] = {2100, 2400, 1850, 2650};
  Buffer b = Blank();
  Noise noise(120 + v);
  Click(b, 0, CENTRE[v], 0.0028, 1.f, noise);
  Chirp(b, 0, CENTRE[v] * 0.55, CENTRE[v] * 0.52, 0.004, 0.005, 0.25f);  // the card under the finger
  return b;
}

// A block taken from the tray: a quick rising pluck, as if it jumped into the hand.
Buffer BlockSelect(int v) {
  static const double SEMITONES[] = {0, 1.5, -1.5};
  Buffer b = Blank();
  Noise noise(130 + v);
  double s = SEMITONES[v];
  Chirp(b, 0, Transpose(560, s), Transpose(960, s), 0.05, 0.05, 1.f, 0.3);
  Click(b, 0, 2600, 0.003, 0.3f, noise);
  return b;
}

// A block taken back off the board: a falling pluck, the undoing of a placement.
Buffer UncheckBlockUp(int) {
  Buffer b = Blank();
  Noise noise(14);
  Chirp(b, 0, 920, 520, 0.07, 0.06, 1.f, 0.3);
  Click(b, 0, 1500, 0.004, 0.35f, noise);
  return b;
}

// A block lands on the board: a wooden knock. Its low note (around A3) is carried by its
// harmonics and the knock of the contact; the takes move the note by a step or two.
Buffer BlockFit(int v) {
  static const double SEMITONES[] = {0, 2, -1, 4};
  Buffer b = Blank();
  Noise noise(150 + v);
  double f0 = F("A3", SEMITONES[v]);
  Click(b, 0, 2800, 0.0035, 0.9f, noise);
  Click(b, 0.001, 1300, 0.007, 0.7f, noise);
  Partials(b, {0, f0, 0.1, 0.9f, 0}, {0.08f, 0.7f, 0.8f, 0.6f, 0.4f, 0.25f, 0.14f}, 0.11);
  Marimba(b, {0.002, f0 * 4, 0.1, 0.22f, 0}, noise, 0.06);
  return b;
}

// The block is at its own place: a bright chime, a fourth upwards. The game plays a run of
// right placements a step higher each time, up a pentatonic scale from G5.
Buffer CheckBlockRight(int) {
  Buffer b = Blank();
  Bell(b, {0, F("G5"), 0.08, 0.7f, 0}, 1.0, 1.2, 0.45);
  Bell(b, {0.075, F("C6"), 0.2, 0.8f, 0}, 1.0, 1.2, 0.55);
  return WithRoom(std::move(b), 0.5f);
}

// A star of the clear: a high bell with a glitter of tiny ones above it. The game plays the
// three stars up a chord, E, G and C.
Buffer ClearStar(int) {
  Buffer b = Blank();
  Bell(b, {0, F("E6"), 0.25, 0.8f, 0}, 2.0, 2.2, 0.8);
  const char* glitter[] = {"B6", "E7", "G#7", "B7"};
  for (int i = 0; i < 4; ++i)
    Bell(b, {0.035 + 0.035 * i, F(glitter[i]), 0.05, 0.22f, i % 2 ? 0.3f : -0.3f}, 1.0, 1.0, 0.3);
  return WithRoom(std::move(b), 0.7f);
}

// A trophy: a small fanfare, ta-da-daaa, on a brassy bell.
Buffer ClearTrophy(int) {
  Buffer b = Blank();
  Noise noise(18);
  Bell(b, {0, F("C5"), 0.1, 0.6f, 0}, 1.0, 3.0, 1.0);
  Bell(b, {0.13, F("E5"), 0.1, 0.65f, 0}, 1.0, 3.0, 1.0);
  Bell(b, {0.26, F("G5"), 0.1, 0.7f, 0}, 1.0, 3.0, 1.0);
  for (const char* tone : {"C6", "G5", "E5"}) Bell(b, {0.39, F(tone), 0.7, 0.45f, 0}, 1.0, 2.6, 1.4);
  Pad(b, {0.39, F("C5"), 0.6, 0.2f, 0}, noise, 0.08, 0.5);
  for (int i = 0; i < 3; ++i) Bell(b, {0.45 + 0.05 * i, F(i == 1 ? "G7" : "E7"), 0.05, 0.12f, 0}, 1.0, 1.0, 0.3);
  return WithRoom(std::move(b), 0.6f);
}

// The stage is cleared: a marimba run up to a bell chord over a light swell.
Buffer Clear(int) {
  Buffer b = Blank();
  Noise noise(19);
  const char* run[] = {"C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"};
  for (int i = 0; i < 8; ++i) Marimba(b, {0.06 * i, F(run[i]), 0.1, 0.5f + 0.04f * i, -0.4f + 0.1f * i}, noise, 0.4);
  for (const char* tone : {"C6", "E6", "G6", "C7"}) Bell(b, {0.52, F(tone), 0.8, 0.3f, 0}, 1.0, 1.4, 1.1);
  for (const char* tone : {"E5", "G5", "C6"}) Pad(b, {0.45, F(tone), 0.7, 0.22f, 0}, noise, 0.12, 0.7);
  Puff(b, 0.5, 6000, 2500, 0.3, 0.12, 0.25f, noise);
  return WithRoom(std::move(b), 0.6f);
}

// A window opens: a soft rising "bwoop" with a breath of air.
Buffer PopupOpen(int) {
  Buffer b = Blank();
  Noise noise(20);
  Chirp(b, 0, 480, 950, 0.11, 0.08, 1.f, 0.3);
  Biquad air = Biquad::BandPass(2500, 0.8);
  for (int i = 0; i < SAMPLE_RATE / 8; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE;
    float y = 0.12f * static_cast<float>(std::sin(3.14159265 * t / 0.125)) * air.Run(noise.Next());
    b.Add(i, y, y);
  }
  return b;
}

// A drop the board will not take: two soft falling knocks, "tu-dum", more a shrug than a buzzer.
Buffer BlockRefuse(int) {
  Buffer b = Blank();
  Noise noise(21);
  Chirp(b, 0, 660, 580, 0.02, 0.045, 0.9f, 0.45);
  Chirp(b, 0.08, 520, 440, 0.03, 0.06, 0.8f, 0.5);
  Click(b, 0, 1100, 0.004, 0.3f, noise);
  Click(b, 0.08, 900, 0.004, 0.3f, noise);
  return b;
}

// A word is finished: a quick rising arpeggio with a glint on top.
Buffer WordComplete(int) {
  Buffer b = Blank();
  const char* tones[] = {"G5", "C6", "E6", "G6"};
  for (int i = 0; i < 4; ++i)
    Bell(b, {0.05 * i, F(tones[i]), 0.1, 0.55f + 0.05f * i, -0.2f + 0.13f * i}, 1.0, 1.3, 0.35);
  Bell(b, {0.2, F("E7"), 0.05, 0.15f, 0.2f}, 1.0, 1.0, 0.3);
  return WithRoom(std::move(b), 0.45f);
}

// One coin counted into the purse: a tiny metallic ting; the takes differ a little in pitch.
Buffer CoinCount(int v) {
  static const double SEMITONES[] = {0, 2, -1};
  Buffer b = Blank();
  Noise noise(230 + v);
  Bell(b, {0, F("B6", SEMITONES[v]), 0.03, 0.7f, 0}, 2.76, 1.4, 0.16);
  Bell(b, {0.028, F("E7", SEMITONES[v]), 0.03, 0.35f, 0}, 2.76, 1.0, 0.12);
  Click(b, 0, 5000, 0.0015, 0.2f, noise);
  return b;
}

// The bomb: five empty cells go up in a puff, with a pop at its start.
Buffer BoomHint(int) {
  Buffer b = Blank();
  Noise noise(24);
  Puff(b, 0, 3800, 650, 0.28, 0.11, 0.5f, noise);
  Chirp(b, 0, 900, 420, 0.06, 0.05, 1.f, 0.5);
  Click(b, 0, 2000, 0.005, 0.4f, noise);
  for (int i = 0; i < 3; ++i)
    Bell(b, {0.12 + 0.06 * i, F(i == 1 ? "A6" : "E6"), 0.04, 0.25f, i ? 0.3f : -0.3f}, 1.0, 1.0, 0.25);
  return b;
}

// A word's meaning shown: a soft two-note reveal with a shimmer over it.
Buffer MeanHint(int) {
  Buffer b = Blank();
  Bell(b, {0, F("A5"), 0.12, 0.6f, -0.1f}, 2.0, 1.2, 0.5);
  Bell(b, {0.1, F("E6"), 0.25, 0.7f, 0.1f}, 2.0, 1.2, 0.6);
  for (int i = 0; i < 3; ++i) Bell(b, {0.16 + 0.05 * i, F(i == 1 ? "B7" : "E7"), 0.04, 0.1f, 0}, 1.0, 1.0, 0.3);
  return WithRoom(std::move(b), 0.6f);
}

struct Maker {
  EffectScore score;
  std::function<Buffer(int)> make;
};

// In the order of the game's slots. The loudness climbs with what the sound means.
const std::vector<Maker>& Makers() {
  static const std::vector<Maker> makers = {
      {{"button1", 1, -20}, Button1},
      {{"uncheckBlockUp", 1, -20}, UncheckBlockUp},
      {{"blockSelect", 3, -20}, BlockSelect},
      {{"checkBlockRight", 1, -16}, CheckBlockRight},
      {{"blockFit", 4, -16}, BlockFit},
      {{"blockMove", 4, -26}, BlockMove},
      {{"clearStar", 1, -14}, ClearStar},
      {{"clearTrophy", 1, -13}, ClearTrophy},
      {{"clear", 1, -13}, Clear},
      {{"popupOpen", 1, -20}, PopupOpen},
      {{"blockRefuse", 1, -21}, BlockRefuse},
      {{"wordComplete", 1, -16}, WordComplete},
      {{"coinCount", 3, -23}, CoinCount},
      {{"boomHint", 1, -16}, BoomHint},
      {{"meanHint", 1, -17}, MeanHint},
  };
  return makers;
}

}  // namespace

const std::vector<EffectScore>& EffectScores() {
  static const std::vector<EffectScore> scores = [] {
    std::vector<EffectScore> list;
    for (const Maker& m : Makers()) list.push_back(m.score);
    return list;
  }();
  return scores;
}

Buffer RenderEffect(const std::string& slot, int variant) {
  auto it = std::find_if(Makers().begin(), Makers().end(), [&](const Maker& m) { return m.score.slot == slot; });
  if (it == Makers().end()) throw std::invalid_argument("no effect named " + slot);
  if (variant < 0 || variant >= it->score.variants)
    throw std::invalid_argument("no take " + std::to_string(variant + 1) + " of " + slot);
  Buffer b = it->make(variant);
  // What rings on 42 dB under the sound's own peak is lost under the music and every other
  // sound: cut it (the desktop holds each effect decoded).
  float peak = 0;
  for (float x : b.Samples()) peak = std::max(peak, std::fabs(x));
  TrimTail(b, 20 * std::log10(std::max(peak, 1e-6f)) - 42, 0.02);
  return b;
}

}  // namespace soundgen
