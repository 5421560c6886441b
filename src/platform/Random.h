#pragma once
// The shared random source of the game. Tests seed it to make every draw repeatable.
#include <cstdint>
#include <random>

namespace wb {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [0, 1).
  static float Value();
  /// How many numbers were drawn since the last Seed (tests use it to prove nothing was drawn).
  static std::uint64_t Draws();
  static std::mt19937& Engine();
};

}  // namespace wb
