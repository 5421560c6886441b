#include "Analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace soundgen {
namespace {

// The two filters of the K weighting, for any sample rate.
struct KWeighting {
  double b[2][3], a[2][3];
  explicit KWeighting(double rate) {
    double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(std::numbers::pi * f0 / rate);
    double vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    b[0][0] = (vh + vb * k / q + k * k) / a0;
    b[0][1] = 2 * (k * k - vh) / a0;
    b[0][2] = (vh - vb * k / q + k * k) / a0;
    a[0][1] = 2 * (k * k - 1) / a0;
    a[0][2] = (1 - k / q + k * k) / a0;
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(std::numbers::pi * f0 / rate);
    a0 = 1 + k / q + k * k;
    b[1][0] = 1;
    b[1][1] = -2;
    b[1][2] = 1;
    a[1][1] = 2 * (k * k - 1) / a0;
    a[1][2] = (1 - k / q + k * k) / a0;
  }
  // Each channel's samples, weighted.
  std::vector<std::vector<double>> Apply(const Pcm& pcm) const {
    std::vector<std::vector<double>> out(pcm.channels, std::vector<double>(pcm.Frames()));
    for (int c = 0; c < pcm.channels; ++c) {
      double s[2][4] = {};
      for (std::size_t i = 0; i < pcm.Frames(); ++i) {
        double x = pcm.samples[i * pcm.channels + c];
        for (int f = 0; f < 2; ++f) {
          double y = b[f][0] * x + b[f][1] * s[f][0] + b[f][2] * s[f][1] - a[f][1] * s[f][2] - a[f][2] * s[f][3];
          s[f][1] = s[f][0];
          s[f][0] = x;
          s[f][3] = s[f][2];
          s[f][2] = y;
          x = y;
        }
        out[c][i] = x;
      }
    }
    return out;
  }
};

double ToLufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200; }

// Mean square summed over channels for each block of `size` frames stepped by `step`.
std::vector<double> BlockPowers(const std::vector<std::vector<double>>& weighted, std::size_t size, std::size_t step) {
  std::vector<double> powers;
  std::size_t frames = weighted.empty() ? 0 : weighted[0].size();
  for (std::size_t at = 0; at + size <= std::max(frames, size); at += step) {
    double sum = 0;
    for (const auto& ch : weighted)
      for (std::size_t i = at; i < at + size && i < frames; ++i) sum += ch[i] * ch[i];
    powers.push_back(sum / static_cast<double>(size));
    if (at + size >= frames) break;
  }
  return powers;
}

double HighFrequencyEnergy(const Pcm& pcm, std::size_t from, std::size_t count) {
  // Second differences: a step or a kink in the wave shows up at once.
  const std::size_t frames = pcm.Frames();
  double sum = 0;
  for (std::size_t k = 0; k < count; ++k)
    for (int c = 0; c < pcm.channels; ++c) {
      auto at = [&](std::size_t i) { return pcm.samples[((from + i) % frames) * pcm.channels + c]; };
      double d = at(k + 2) - 2 * at(k + 1) + at(k);
      sum += d * d;
    }
  return sum;
}

void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> x = 1;
      for (std::size_t j = 0; j < len / 2; ++j) {
        auto u = a[i + j], v = a[i + j + len / 2] * x;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
        x *= w;
      }
    }
  }
}

// Hands every bin of the spectrum, frame by frame (Hann windows of 4096 samples, half
// overlapping, the channels summed), to `take` as its frequency and energy.
template <typename Take>
void ForEachSpectrumBin(const Pcm& pcm, Take take) {
  constexpr std::size_t N = 4096;
  std::vector<std::complex<double>> frame(N);
  for (std::size_t at = 0; at < std::max(pcm.Frames(), std::size_t{1}); at += N / 2) {
    for (std::size_t i = 0; i < N; ++i) {
      double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / N);
      double x = 0;
      if (at + i < pcm.Frames())
        for (int c = 0; c < pcm.channels; ++c) x += pcm.samples[(at + i) * pcm.channels + c];
      frame[i] = w * x;
    }
    Fft(frame);
    for (std::size_t k = 1; k < N / 2; ++k) take(static_cast<double>(k) * pcm.rate / N, std::norm(frame[k]));
    if (at + N >= pcm.Frames()) break;
  }
}

}  // namespace

double PeakDb(const Pcm& pcm) {
  float peak = 0;
  for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
  return peak > 0 ? 20 * std::log10(peak) : -200;
}

double IntegratedLoudness(const Pcm& pcm) {
  auto weighted = KWeighting(pcm.rate).Apply(pcm);
  auto size = static_cast<std::size_t>(0.4 * pcm.rate);
  auto powers = BlockPowers(weighted, size, size / 4);
  std::vector<double> kept;
  for (double p : powers)
    if (ToLufs(p) > -70) kept.push_back(p);
  if (kept.empty()) return -200;
  double mean = 0;
  for (double p : kept) mean += p;
  mean /= static_cast<double>(kept.size());
  double relativeGate = ToLufs(mean) - 10, sum = 0;
  int n = 0;
  for (double p : kept)
    if (ToLufs(p) > relativeGate) {
      sum += p;
      ++n;
    }
  return n ? ToLufs(sum / n) : -200;
}

double MaxMomentaryLoudness(const Pcm& pcm, double window) {
  auto weighted = KWeighting(pcm.rate).Apply(pcm);
  auto size = static_cast<std::size_t>(window * pcm.rate);
  double loudest = 0;
  for (double p : BlockPowers(weighted, size, std::max<std::size_t>(1, pcm.rate / 100))) loudest = std::max(loudest, p);
  return ToLufs(loudest);
}

double LoopSeamRatio(const Pcm& pcm) {
  const std::size_t frames = pcm.Frames(), span = static_cast<std::size_t>(0.004 * pcm.rate);
  if (frames < span * 20) return 0;
  double seam = HighFrequencyEnergy(pcm, frames - span / 2, span);
  std::vector<double> elsewhere;
  for (std::size_t at = span; at + 2 * span < frames; at += span)
    elsewhere.push_back(HighFrequencyEnergy(pcm, at, span));
  std::nth_element(elsewhere.begin(), elsewhere.begin() + elsewhere.size() / 2, elsewhere.end());
  double median = elsewhere[elsewhere.size() / 2];
  return median > 0 ? seam / median : (seam > 0 ? 1e9 : 1);
}

double LoopSeamStep(const Pcm& pcm) {
  const std::size_t frames = pcm.Frames();
  if (frames < 2) return 0;
  double seam = 0, largest = 0;
  for (int c = 0; c < pcm.channels; ++c) {
    seam = std::max<double>(seam, std::fabs(pcm.samples[c] - pcm.samples[(frames - 1) * pcm.channels + c]));
    for (std::size_t i = 1; i < frames; ++i)
      largest = std::max<double>(
          largest, std::fabs(pcm.samples[i * pcm.channels + c] - pcm.samples[(i - 1) * pcm.channels + c]));
  }
  return largest > 0 ? seam / largest : 0;
}

double ShareAbove(const Pcm& pcm, double frequency) {
  double above = 0, total = 0;
  ForEachSpectrumBin(pcm, [&](double f, double e) {
    if (f < 20) return;
    total += e;
    if (f >= frequency) above += e;
  });
  return total > 0 ? above / total : 0;
}

Pcm ThroughPhoneSpeaker(const Pcm& pcm) {
  // Two Butterworth sections make the fourth-order high-pass; one more the low-pass.
  struct Section {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
      double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = x, y2 = y1, y1 = y;
      return y;
    }
  };
  auto make = [&](bool high, double f, double q) {
    double w = 2 * std::numbers::pi * f / pcm.rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    double g = high ? (1 + c) / 2 : (1 - c) / 2;
    return Section{g / a0, (high ? -(1 + c) : (1 - c)) / a0, g / a0, -2 * c / a0, (1 - alpha) / a0};
  };
  Pcm out = pcm;
  for (int c = 0; c < pcm.channels; ++c) {
    Section chain[] = {make(true, 500, 0.5412), make(true, 500, 1.3066), make(false, 9000, 0.7071)};
    for (std::size_t i = 0; i < pcm.Frames(); ++i) {
      double x = pcm.samples[i * pcm.channels + c];
      for (Section& s : chain) x = s.Run(x);
      out.samples[i * pcm.channels + c] = static_cast<float>(x);
    }
  }
  return out;
}

BandProfile Bands(const Pcm& pcm) {
  BandProfile energy{};
  const double low = 80, high = 14000;
  ForEachSpectrumBin(pcm, [&](double f, double e) {
    if (f < low || f >= high) return;
    auto band = static_cast<std::size_t>(std::log(f / low) / std::log(high / low) * energy.size());
    energy[std::min(band, energy.size() - 1)] += e;
  });
  double strongest = *std::max_element(energy.begin(), energy.end());
  for (double& e : energy) e = e > 0 && strongest > 0 ? std::max(-80.0, 10 * std::log10(e / strongest)) : -80.0;
  return energy;
}

}  // namespace soundgen
