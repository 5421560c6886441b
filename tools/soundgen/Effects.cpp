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

// A tap on a button: a short wooden "tok", no glide, so it never sounds like a block.
Buffer Button1() {
  Buffer b = Blank();
  Noise noise(11);
  Chirp(b, 0, 1250, 1180, 0.01, 0.022, 1.f);
  Chirp(b, 0, 1250 * 2.76, 1180 * 2.76, 0.01, 0.009, 0.35f);
  Click(b, 0, 3800, 0.002, 0.35f, noise);
  return b;
}

// The block's target cells change: the lightest tick, heard often while dragging.
Buffer BlockMove() {
  Buffer b = Blank();
  Noise noise(12);
  Chirp(b, 0, 2300, 2000, 0.006, 0.011, 0.8f);
  Click(b, 0, 5200, 0.0018, 0.35f, noise);
  return b;
}

// A block taken from the tray: a quick rising pluck, as if it jumped into the hand.
Buffer BlockSelect() {
  Buffer b = Blank();
  Noise noise(13);
  Chirp(b, 0, 520, 900, 0.055, 0.055, 1.f, 0.2);
  Click(b, 0, 2400, 0.003, 0.3f, noise);
  return b;
}

// A block taken back off the board: a falling pluck, the undoing of a placement.
Buffer UncheckBlockUp() {
  Buffer b = Blank();
  Noise noise(14);
  Chirp(b, 0, 760, 400, 0.07, 0.065, 1.f, 0.25);
  Click(b, 0, 1300, 0.004, 0.35f, noise);
  return b;
}

// A block lands on the board: a wooden knock with a little weight under it.
Buffer BlockFit() {
  Buffer b = Blank();
  Noise noise(15);
  Marimba(b, {0, F("C4"), 0.1, 0.9f, 0}, noise, 0.12);
  Marimba(b, {0.004, F("G4"), 0.1, 0.3f, 0}, noise, 0.08);
  Click(b, 0, 1100, 0.006, 0.5f, noise);
  Chirp(b, 0, 170, 100, 0.03, 0.035, 0.45f);
  return b;
}

// The block is at its own place: a bright chime, a fourth upwards.
Buffer CheckBlockRight() {
  Buffer b = Blank();
  Bell(b, {0, F("E6"), 0.08, 0.7f, 0}, 1.0, 1.2, 0.45);
  Bell(b, {0.075, F("A6"), 0.2, 0.8f, 0}, 1.0, 1.2, 0.55);
  return WithRoom(std::move(b), 0.5f);
}

// A star of the clear: a high bell with a glitter of tiny ones above it.
Buffer ClearStar() {
  Buffer b = Blank();
  Bell(b, {0, F("E6"), 0.25, 0.8f, 0}, 2.0, 2.2, 0.8);
  const char* glitter[] = {"B6", "E7", "G#7", "B7"};
  for (int i = 0; i < 4; ++i)
    Bell(b, {0.035 + 0.035 * i, F(glitter[i]), 0.05, 0.22f, i % 2 ? 0.3f : -0.3f}, 1.0, 1.0, 0.3);
  return WithRoom(std::move(b), 0.7f);
}

// A trophy: a small fanfare, ta-da-daaa, on a brassy bell.
Buffer ClearTrophy() {
  Buffer b = Blank();
  Noise noise(18);
  Bell(b, {0, F("G4"), 0.1, 0.6f, 0}, 1.0, 3.0, 1.0);
  Bell(b, {0.13, F("C5"), 0.1, 0.65f, 0}, 1.0, 3.0, 1.0);
  Bell(b, {0.26, F("E5"), 0.1, 0.7f, 0}, 1.0, 3.0, 1.0);
  for (const char* tone : {"G5", "E5", "C5"}) Bell(b, {0.39, F(tone), 0.7, 0.45f, 0}, 1.0, 2.6, 1.4);
  Pad(b, {0.39, F("C4"), 0.6, 0.3f, 0}, noise, 0.08, 0.5);
  for (int i = 0; i < 3; ++i) Bell(b, {0.45 + 0.05 * i, F(i == 1 ? "G7" : "E7"), 0.05, 0.12f, 0}, 1.0, 1.0, 0.3);
  return WithRoom(std::move(b), 0.6f);
}

// The stage is cleared: a marimba run up to a bell chord over a warm swell.
Buffer Clear() {
  Buffer b = Blank();
  Noise noise(19);
  const char* run[] = {"G4", "A4", "C5", "D5", "E5", "G5", "A5", "C6"};
  for (int i = 0; i < 8; ++i) Marimba(b, {0.06 * i, F(run[i]), 0.1, 0.5f + 0.04f * i, -0.4f + 0.1f * i}, noise, 0.4);
  for (const char* tone : {"C6", "E6", "G6"}) Bell(b, {0.52, F(tone), 0.8, 0.32f, 0}, 1.0, 1.4, 1.1);
  for (const char* tone : {"C4", "E4", "G4"}) Pad(b, {0.45, F(tone), 0.7, 0.3f, 0}, noise, 0.12, 0.7);
  Kick(b, 0.52, 0.5f);
  return WithRoom(std::move(b), 0.6f);
}

// A window opens: a soft rising "bwoop" with a breath of air.
Buffer PopupOpen() {
  Buffer b = Blank();
  Noise noise(20);
  Chirp(b, 0, 330, 700, 0.11, 0.08, 1.f, 0.3);
  Biquad air = Biquad::BandPass(2500, 0.8);
  for (int i = 0; i < SAMPLE_RATE / 8; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE;
    float y = 0.12f * static_cast<float>(std::sin(3.14159265 * t / 0.125)) * air.Run(noise.Next());
    b.Add(i, y, y);
  }
  return b;
}

const std::map<std::string, std::function<Buffer()>>& Makers() {
  static const std::map<std::string, std::function<Buffer()>> makers = {
      {"button1", Button1},       {"uncheckBlockUp", UncheckBlockUp},
      {"blockSelect", BlockSelect}, {"checkBlockRight", CheckBlockRight},
      {"blockFit", BlockFit},     {"blockMove", BlockMove},
      {"clearStar", ClearStar},   {"clearTrophy", ClearTrophy},
      {"clear", Clear},           {"popupOpen", PopupOpen},
  };
  return makers;
}

}  // namespace

const std::vector<std::string>& EffectNames() {
  static const std::vector<std::string> names = {"button1",   "uncheckBlockUp", "blockSelect", "checkBlockRight",
                                                 "blockFit",  "blockMove",      "clearStar",   "clearTrophy",
                                                 "clear",     "popupOpen"};
  return names;
}

Buffer RenderEffect(const std::string& name) {
  auto it = Makers().find(name);
  if (it == Makers().end()) throw std::invalid_argument("no effect named " + name);
  Buffer b = it->second();
  // What rings on 50 dB under the sound's own peak is not heard in a game: cut it.
  float peak = 0;
  for (float x : b.Samples()) peak = std::max(peak, std::fabs(x));
  TrimTail(b, 20 * std::log10(std::max(peak, 1e-6f)) - 50, 0.02);
  return b;
}

}  // namespace soundgen
