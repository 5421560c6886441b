#include "wordgen/StageRandom.h"

#include <limits>

namespace wb {
namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

StageRandom::StageRandom(std::uint64_t seed) {
  for (auto& word : state) word = SplitMix(seed);
}

std::uint64_t StageRandom::Next() {
  // xoshiro256**: small, fast and well mixed; the generator draws a great many numbers.
  const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
  const std::uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = RotateLeft(state[3], 45);
  return result;
}

int StageRandom::Below(int bound) {
  if (bound <= 1) return 0;
  // Rejection keeps the draw uniform: values from the short last stretch are drawn again.
  constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t range = static_cast<std::uint64_t>(bound);
  const std::uint64_t limit = MAX - MAX % range;
  std::uint64_t value;
  do value = Next();
  while (value >= limit);
  return static_cast<int>(value % range);
}

double StageRandom::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace wb
