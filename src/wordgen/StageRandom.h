#pragma once
// The generator's own random source. Every draw is defined here, not by the standard
// library's distributions (whose results differ between library versions), so a seed makes
// the same catalogue everywhere.
#include <array>
#include <cstdint>
#include <vector>

namespace wb {

class StageRandom {
 public:
  explicit StageRandom(std::uint64_t seed);

  /// Uniform integer in [0, bound); 0 when bound <= 1.
  int Below(int bound);
  /// Uniform in [0, 1).
  double Unit();
  bool Chance(double probability) { return Unit() < probability; }

  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[Below(i + 1)]);
  }

 private:
  std::uint64_t Next();
  std::array<std::uint64_t, 4> state;
};

}  // namespace wb
