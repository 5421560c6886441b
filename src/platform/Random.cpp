#include "platform/Random.h"

namespace wb {
namespace {
struct RandomState {
  std::mt19937 engine{std::random_device{}()};
  std::uint64_t draws = 0;
};
RandomState& State() {
  static RandomState state;
  return state;
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
  State().engine.seed(seed);
  State().draws = 0;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  ++State().draws;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(State().engine);
}

float Random::Value() {
  ++State().draws;
  return std::uniform_real_distribution<float>(0.f, 1.f)(State().engine);
}

std::uint64_t Random::Draws() { return State().draws; }
std::mt19937& Random::Engine() { return State().engine; }

}  // namespace wb
