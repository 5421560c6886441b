#include "MixCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "Analysis.h"

namespace soundgen {

std::optional<Pcm> ReadRawCapture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Pcm pcm{44100, 2, {}};
  pcm.samples.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto v =
        static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    pcm.samples.push_back(static_cast<float>(v) / 32768.f);
  }
  if (pcm.samples.size() % 2) pcm.samples.pop_back();
  return pcm;
}

std::size_t FullScaleSamples(const Pcm& pcm) {
  return static_cast<std::size_t>(
      std::count_if(pcm.samples.begin(), pcm.samples.end(), [](float s) { return std::fabs(s) >= 32766.f / 32768.f; }));
}

std::vector<CaptureEvent> FindEvents(const Pcm& pcm) {
  const std::size_t block = static_cast<std::size_t>(pcm.rate / 100), blocks = pcm.Frames() / block;
  auto part = [&](std::size_t from, std::size_t to) {
    Pcm p{pcm.rate, pcm.channels, {}};
    p.samples.assign(pcm.samples.begin() + static_cast<std::ptrdiff_t>(from * pcm.channels),
                     pcm.samples.begin() + static_cast<std::ptrdiff_t>(to * pcm.channels));
    return p;
  };
  std::vector<bool> loud(blocks);
  for (std::size_t b = 0; b < blocks; ++b) {
    double sum = 0;
    for (std::size_t i = b * block * pcm.channels; i < (b + 1) * block * pcm.channels; ++i)
      sum += pcm.samples[i] * pcm.samples[i];
    loud[b] = -0.691 + 10 * std::log10(std::max(sum / static_cast<double>(block), 1e-20)) > -55;
  }
  std::vector<CaptureEvent> events;
  std::size_t b = 0;
  while (b < blocks) {
    if (!loud[b]) {
      ++b;
      continue;
    }
    std::size_t end = b, quiet = 0;
    for (std::size_t k = b; k < blocks && quiet < 4; ++k) {
      if (loud[k]) end = k + 1, quiet = 0;
      else ++quiet;
    }
    Pcm p = part(b * block, end * block);
    events.push_back(
        {static_cast<double>(b) / 100, static_cast<double>(end - b) / 100, MaxMomentaryLoudness(p, 0.2), PeakDb(p)});
    b = end;
  }
  return events;
}

}  // namespace soundgen
