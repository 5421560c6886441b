#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundgen {
namespace {
constexpr double TWO_PI = 2 * std::numbers::pi;

std::int64_t FrameAt(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * SAMPLE_RATE)); }

// Frames a note takes, tail included, given how fast its envelope dies.
std::int64_t SpanFrames(double seconds) { return static_cast<std::int64_t>(seconds * SAMPLE_RATE) + 1; }

// A release fade from 1 to 0 over `release` seconds after `held` seconds.
double Release(double t, double held, double release) {
  if (t <= held) return 1;
  if (t >= held + release) return 0;
  double x = (t - held) / release;
  return 0.5 * (1 + std::cos(std::numbers::pi * x));
}

double Attack(double t, double attack) { return t >= attack ? 1 : std::sin(0.5 * std::numbers::pi * t / attack); }
}  // namespace

void Buffer::Add(std::int64_t frame, float left, float right) {
  if (looping_) {
    frame %= static_cast<std::int64_t>(frames_);
    if (frame < 0) frame += static_cast<std::int64_t>(frames_);
  } else if (frame < 0 || frame >= static_cast<std::int64_t>(frames_)) {
    return;
  }
  data_[frame * 2] += left;
  data_[frame * 2 + 1] += right;
}

void Buffer::Mix(const Buffer& other, float gain) {
  std::size_t n = std::min(data_.size(), other.data_.size());
  for (std::size_t i = 0; i < n; ++i) data_[i] += gain * other.data_[i];
}

void Buffer::Scale(float gain) {
  for (float& s : data_) s *= gain;
}

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.f - 1.f;
}

double NoteFrequency(const std::string& name) {
  static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("not a note: " + name);
  int semitone = SEMITONES[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  int octave = std::stoi(name.substr(i));
  int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void PanGains(float pan, float& left, float& right) {
  double angle = (std::clamp(pan, -1.f, 1.f) + 1) * std::numbers::pi / 4;
  left = static_cast<float>(std::cos(angle));
  right = static_cast<float>(std::sin(angle));
}

// --- filters -----------------------------------------------------------------------------------

Biquad Biquad::LowPass(double f, double q) {
  double w = TWO_PI * f / SAMPLE_RATE, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad b;
  double a0 = 1 + alpha;
  b.b0_ = (1 - c) / 2 / a0;
  b.b1_ = (1 - c) / a0;
  b.b2_ = (1 - c) / 2 / a0;
  b.a1_ = -2 * c / a0;
  b.a2_ = (1 - alpha) / a0;
  return b;
}

Biquad Biquad::HighPass(double f, double q) {
  double w = TWO_PI * f / SAMPLE_RATE, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad b;
  double a0 = 1 + alpha;
  b.b0_ = (1 + c) / 2 / a0;
  b.b1_ = -(1 + c) / a0;
  b.b2_ = (1 + c) / 2 / a0;
  b.a1_ = -2 * c / a0;
  b.a2_ = (1 - alpha) / a0;
  return b;
}

Biquad Biquad::BandPass(double f, double q) {
  double w = TWO_PI * f / SAMPLE_RATE, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad b;
  double a0 = 1 + alpha;
  b.b0_ = alpha / a0;
  b.b1_ = 0;
  b.b2_ = -alpha / a0;
  b.a1_ = -2 * c / a0;
  b.a2_ = (1 - alpha) / a0;
  return b;
}

float Biquad::Run(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

// --- instruments -------------------------------------------------------------------------------

void Bell(Buffer& out, const Note& n, double ratio, double brightness, double ring) {
  float gl, gr;
  PanGains(n.pan, gl, gr);
  // Higher notes die sooner, as struck metal does.
  double decay = ring * std::clamp(440.0 / n.frequency, 0.35, 2.0);
  double release = 0.25;
  double span = std::min(n.length + release, n.length + 6 * decay);
  std::int64_t first = FrameAt(n.start), count = SpanFrames(span);
  for (std::int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE;
    double index = brightness * std::exp(-t / 0.25) + 0.25;
    double mod = std::sin(TWO_PI * n.frequency * ratio * t);
    double env = Attack(t, 0.004) * std::exp(-t / decay) * Release(t, n.length, release);
    // A faint high partial gives the strike its shine and dies at once.
    double shine = 0.12 * std::exp(-t / 0.05) * std::sin(TWO_PI * n.frequency * 4.0 * t);
    float s = static_cast<float>(n.velocity * env * (std::sin(TWO_PI * n.frequency * t + index * mod) + shine));
    out.Add(first + i, s * gl, s * gr);
  }
}

void Marimba(Buffer& out, const Note& n, Noise& noise, double ring) {
  // A struck bar rings out on its own: the note's held length does not cut it.
  float gl, gr;
  PanGains(n.pan, gl, gr);
  double decay = ring * std::clamp(330.0 / n.frequency, 0.4, 1.6);
  std::int64_t first = FrameAt(n.start), count = SpanFrames(7 * decay);
  Biquad knock = Biquad::BandPass(std::min(n.frequency * 6, 6000.0), 1.2);
  for (std::int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE;
    double body = std::sin(TWO_PI * n.frequency * t) * std::exp(-t / decay);
    double partial = 0.3 * std::sin(TWO_PI * n.frequency * 3.98 * t) * std::exp(-t / (decay * 0.18));
    double mallet = t < 0.012 ? 0.5 * knock.Run(noise.Next()) * (1 - t / 0.012) : 0.0;
    float s = static_cast<float>(n.velocity * (Attack(t, 0.002) * (body + partial) + mallet));
    out.Add(first + i, s * gl, s * gr);
  }
}

void Pad(Buffer& out, const Note& n, Noise& noise, double attack, double release) {
  const double detune[] = {-0.0035, 0.0, 0.0035};
  const float pans[] = {-0.6f, 0.f, 0.6f};
  constexpr int HARMONICS = 10;
  std::int64_t first = FrameAt(n.start), count = SpanFrames(n.length + release);
  for (int v = 0; v < 3; ++v) {
    float gl, gr;
    PanGains(std::clamp(n.pan + pans[v], -1.f, 1.f), gl, gr);
    double f = n.frequency * (1 + detune[v]);
    double phase[HARMONICS];
    for (double& p : phase) p = (noise.Next() + 1) * std::numbers::pi;
    double weight[HARMONICS];
    double norm = 0;
    for (int h = 0; h < HARMONICS; ++h) {
      // A sawtooth's partials, darkened: a warm string-like tone rather than a buzz.
      weight[h] = (f * (h + 1) < 0.45 * SAMPLE_RATE) ? std::exp(-h / 2.2) / (h + 1) : 0;
      norm += weight[h];
    }
    for (std::int64_t i = 0; i < count; ++i) {
      double t = static_cast<double>(i) / SAMPLE_RATE;
      double env =
          (t < attack ? 0.5 * (1 - std::cos(std::numbers::pi * t / attack)) : 1.0) * Release(t, n.length, release);
      double s = 0;
      for (int h = 0; h < HARMONICS; ++h)
        if (weight[h] > 0) s += weight[h] * std::sin(TWO_PI * f * (h + 1) * t + phase[h]);
      float y = static_cast<float>(n.velocity * env * s / norm / 3);
      out.Add(first + i, y * gl, y * gr);
    }
  }
}

void Bass(Buffer& out, const Note& n) {
  float gl, gr;
  PanGains(n.pan, gl, gr);
  double release = 0.12;
  std::int64_t first = FrameAt(n.start), count = SpanFrames(n.length + release);
  for (std::int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE;
    double env = Attack(t, 0.006) * (0.45 + 0.55 * std::exp(-t / 0.35)) * Release(t, n.length, release);
    double w = TWO_PI * n.frequency * t;
    double s = std::sin(w) + 0.28 * std::sin(2 * w) * std::exp(-t / 0.2) + 0.08 * std::sin(3 * w);
    float y = static_cast<float>(n.velocity * env * s);
    out.Add(first + i, y * gl, y * gr);
  }
}

void Kick(Buffer& out, double start, float velocity) {
  std::int64_t first = FrameAt(start), count = SpanFrames(0.35);
  double phase = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE;
    double f = 46 + 70 * std::exp(-t / 0.035);
    phase += TWO_PI * f / SAMPLE_RATE;
    float y = static_cast<float>(velocity * Attack(t, 0.002) * std::exp(-t / 0.12) * std::sin(phase));
    out.Add(first + i, y, y);
  }
}

void Shaker(Buffer& out, double start, float velocity, float pan, Noise& noise, double decay) {
  float gl, gr;
  PanGains(pan, gl, gr);
  Biquad high = Biquad::HighPass(5200, 0.7), low = Biquad::LowPass(11000, 0.7);
  std::int64_t first = FrameAt(start), count = SpanFrames(decay * 7);
  for (std::int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE;
    double env = Attack(t, 0.006) * std::exp(-t / decay);
    float y = static_cast<float>(velocity * env) * low.Run(high.Run(noise.Next()));
    out.Add(first + i, y * gl, y * gr);
  }
}

void Chirp(Buffer& out, double start, double from, double to, double glide, double decay, float velocity,
           double harmonic) {
  std::int64_t first = FrameAt(start), count = SpanFrames(decay * 7);
  double phase = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE;
    double x = std::min(1.0, t / glide);
    // An eased glide in pitch (geometric, as the ear hears it).
    double f = from * std::pow(to / from, 1 - (1 - x) * (1 - x));
    phase += TWO_PI * f / SAMPLE_RATE;
    double env = Attack(t, 0.003) * std::exp(-t / decay);
    float y = static_cast<float>(velocity * env * (std::sin(phase) + harmonic * std::sin(2 * phase)));
    out.Add(first + i, y, y);
  }
}

void Click(Buffer& out, double start, double centre, double decay, float velocity, Noise& noise) {
  Biquad band = Biquad::BandPass(centre, 1.5);
  std::int64_t first = FrameAt(start), count = SpanFrames(decay * 7);
  for (std::int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE;
    float y = static_cast<float>(velocity * std::exp(-t / decay)) * band.Run(noise.Next());
    out.Add(first + i, y, y);
  }
}

void Partials(Buffer& out, const Note& n, const std::vector<float>& amplitudes, double decay) {
  float gl, gr;
  PanGains(n.pan, gl, gr);
  std::int64_t first = FrameAt(n.start), count = SpanFrames(7 * decay);
  for (std::int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE, s = 0;
    for (std::size_t h = 0; h < amplitudes.size(); ++h) {
      double f = n.frequency * static_cast<double>(h + 1);
      if (f > 0.45 * SAMPLE_RATE) break;
      // Wood: the higher partials die sooner than the note under them.
      s += amplitudes[h] * std::sin(TWO_PI * f * t) * std::exp(-t * (1 + 0.35 * static_cast<double>(h)) / decay);
    }
    float y = static_cast<float>(n.velocity * Attack(t, 0.0015) * s);
    out.Add(first + i, y * gl, y * gr);
  }
}

void Puff(Buffer& out, double start, double from, double to, double sweep, double decay, float velocity, Noise& noise) {
  // A state-variable band: its centre may move sample by sample without a click.
  double low = 0, band = 0;
  const double q = 1.0 / 1.8;
  std::int64_t first = FrameAt(start), count = SpanFrames(decay * 7);
  for (std::int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE, x = std::min(1.0, t / sweep);
    double centre = from * std::pow(to / from, x);
    double f = 2 * std::sin(std::numbers::pi * centre / SAMPLE_RATE);
    double high = noise.Next() - low - q * band;
    band += f * high;
    low += f * band;
    float y = static_cast<float>(velocity * Attack(t, 0.004) * std::exp(-t / decay) * band);
    out.Add(first + i, y, y);
  }
}

void PhoneBass(Buffer& out, const Note& n) {
  float gl, gr;
  PanGains(n.pan, gl, gr);
  double release = 0.15;
  std::int64_t first = FrameAt(n.start), count = SpanFrames(n.length + release);
  for (std::int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE;
    double env = Attack(t, 0.008) * (0.5 + 0.5 * std::exp(-t / 0.4)) * Release(t, n.length, release);
    double w = TWO_PI * n.frequency * t, bright = 0.6 + 0.4 * std::exp(-t / 0.25);
    double s = std::sin(w) + bright * (0.85 * std::sin(2 * w) + 0.6 * std::sin(3 * w) + 0.35 * std::sin(4 * w) +
                                       0.18 * std::sin(5 * w));
    float y = static_cast<float>(n.velocity * env * std::tanh(0.9 * s) / 0.9);
    out.Add(first + i, y * gl, y * gr);
  }
}

double Transpose(double frequency, double semitones) { return frequency * std::pow(2.0, semitones / 12); }

// --- the room ----------------------------------------------------------------------------------

namespace {
struct Comb {
  std::vector<float> line;
  std::size_t at = 0;
  float store = 0;
  float Run(float x, float feedback, float damping) {
    float y = line[at];
    store = y * (1 - damping) + store * damping;
    line[at] = x + store * feedback;
    at = (at + 1) % line.size();
    return y;
  }
};
struct Allpass {
  std::vector<float> line;
  std::size_t at = 0;
  float Run(float x) {
    float b = line[at];
    line[at] = x + b * 0.5f;
    at = (at + 1) % line.size();
    return b - x;
  }
};
struct Room {
  std::vector<Comb> combs;
  std::vector<Allpass> allpasses;
  Room(int spread) {
    for (int d : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
      combs.push_back({std::vector<float>(d + spread, 0.f)});
    for (int d : {556, 441, 341, 225}) allpasses.push_back({std::vector<float>(d + spread, 0.f)});
  }
  float Run(float x, float feedback, float damping) {
    float y = 0;
    for (Comb& c : combs) y += c.Run(x, feedback, damping);
    for (Allpass& a : allpasses) y = a.Run(y);
    return y;
  }
};
}  // namespace

void Reverb(Buffer& dry, Buffer& out, float room, float damping, float wet) {
  Room left(0), right(23);
  const float feedback = 0.7f + 0.28f * room, input = 0.015f;
  const int passes = dry.Looping() ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    bool keep = pass == passes - 1;
    for (std::size_t i = 0; i < dry.Frames(); ++i) {
      float mono = (dry.Left(i) + dry.Right(i)) * input;
      float l = left.Run(mono, feedback, damping), r = right.Run(mono, feedback, damping);
      if (keep) out.Add(static_cast<std::int64_t>(i), wet * l, wet * r);
    }
  }
}

void TrimTail(Buffer& b, float thresholdDb, double fadeOutSeconds) {
  float threshold = std::pow(10.f, thresholdDb / 20.f);
  std::size_t last = 0;
  for (std::size_t i = 0; i < b.Frames(); ++i)
    if (std::fabs(b.Left(i)) > threshold || std::fabs(b.Right(i)) > threshold) last = i;
  std::size_t end = std::min(b.Frames(), last + static_cast<std::size_t>(fadeOutSeconds * SAMPLE_RATE));
  Buffer trimmed(end, false);
  std::size_t fade = static_cast<std::size_t>(fadeOutSeconds * SAMPLE_RATE);
  for (std::size_t i = 0; i < end; ++i) {
    float g = 1;
    if (i + fade > end) g = static_cast<float>(end - i) / static_cast<float>(fade);
    trimmed.Left(i) = b.Left(i) * g;
    trimmed.Right(i) = b.Right(i) * g;
  }
  b = std::move(trimmed);
}

}  // namespace soundgen
