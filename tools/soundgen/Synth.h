#pragma once
// The sound synthesiser of the game's own sounds: a stereo sample buffer, envelopes, the
// instruments (bell, marimba, pad, bass, soft drums) and a room reverb. Everything is
// computed from numbers: no recording goes in. Deterministic: the same score gives the same
// samples, so the committed sounds can be made again.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int SAMPLE_RATE = 44100;

/// Interleaved stereo samples. A looping buffer wraps: what is written past its end lands
/// at its start, so a note that rings over the loop point rings on after the seam.
class Buffer {
 public:
  Buffer(std::size_t frames, bool looping) : frames_(frames), looping_(looping), data_(frames * 2, 0.f) {}
  std::size_t Frames() const { return frames_; }
  bool Looping() const { return looping_; }
  void Add(std::int64_t frame, float left, float right);
  float& Left(std::size_t frame) { return data_[frame * 2]; }
  float& Right(std::size_t frame) { return data_[frame * 2 + 1]; }
  float Left(std::size_t frame) const { return data_[frame * 2]; }
  float Right(std::size_t frame) const { return data_[frame * 2 + 1]; }
  void Mix(const Buffer& other, float gain);
  void Scale(float gain);
  std::vector<float>& Samples() { return data_; }
  const std::vector<float>& Samples() const { return data_; }

 private:
  std::size_t frames_;
  bool looping_;
  std::vector<float> data_;
};

/// A small deterministic random source (xorshift), for noise and for a played feel.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  /// Uniform in -1..1.
  float Next();

 private:
  std::uint32_t state_;
};

/// The frequency of a note name: "A4" is 440 Hz, "C#5", "Bb3".
double NoteFrequency(const std::string& name);

/// Constant-power gains for a pan from -1 (left) to 1 (right).
void PanGains(float pan, float& left, float& right);

/// One biquad section (the cookbook formulas), run sample by sample.
class Biquad {
 public:
  static Biquad LowPass(double frequency, double q);
  static Biquad HighPass(double frequency, double q);
  static Biquad BandPass(double frequency, double q);
  float Run(float x);
  void Reset() { x1_ = x2_ = y1_ = y2_ = 0; }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Where and how a note sounds.
struct Note {
  double start = 0;  // seconds
  double frequency = 440;
  double length = 0.5;  // seconds held; the tail rings on after it
  float velocity = 1;
  float pan = 0;
};

// The instruments write a note into a buffer.

/// A soft electric bell (two-operator FM): bright at the strike, mellow as it rings.
void Bell(Buffer& out, const Note& n, double ratio = 1.0, double brightness = 1.6, double ring = 1.4);
/// A mallet on a wooden bar: the fundamental, the bar's fourth partial and a little knock.
void Marimba(Buffer& out, const Note& n, Noise& noise, double ring = 0.5);
/// A warm pad of three slightly detuned voices, fading in and out.
void Pad(Buffer& out, const Note& n, Noise& noise, double attack = 0.6, double release = 1.0);
/// A round plucked bass.
void Bass(Buffer& out, const Note& n);
/// A soft low drum: a falling sine.
void Kick(Buffer& out, double start, float velocity);
/// A shaker: a burst of filtered noise.
void Shaker(Buffer& out, double start, float velocity, float pan, Noise& noise, double decay = 0.035);
/// A sine whose pitch glides from one frequency to another, with a plucked envelope.
void Chirp(Buffer& out, double start, double from, double to, double glide, double decay, float velocity,
           double harmonic = 0.0);
/// A short click of filtered noise.
void Click(Buffer& out, double start, double centre, double decay, float velocity, Noise& noise);
/// A struck low note voiced for small speakers: its harmonics `amplitudes[0]` (the fundamental)
/// upwards, the higher ones dying sooner, so the ear hears the note though a phone plays
/// little of the fundamental itself.
void Partials(Buffer& out, const Note& n, const std::vector<float>& amplitudes, double decay);
/// A burst of noise through a band that sweeps from one centre to another: a puff of air.
void Puff(Buffer& out, double start, double from, double to, double sweep, double decay, float velocity, Noise& noise);
/// A bass note that a phone speaker still carries: a strong second, third and fourth harmonic
/// over the fundamental, slightly driven.
void PhoneBass(Buffer& out, const Note& n);

/// The frequency `semitones` above (or below) `frequency`.
double Transpose(double frequency, double semitones);

/// A stereo room (parallel combs into allpasses). On a looping buffer the room runs over the
/// loop twice and keeps the second pass, so the tail at the end is heard at the start.
void Reverb(Buffer& dry, Buffer& out, float room, float damping, float wet);

/// Cuts a one-shot sound's silent tail (below the threshold) and fades its last moments out.
void TrimTail(Buffer& b, float thresholdDb, double fadeOutSeconds);

}  // namespace soundgen
