#include "stagegen/StageRandom.h"

namespace wb {

StageRandom::StageRandom(std::uint64_t seed) : engine(seed) {}

int StageRandom::Below(int bound) {
  if (bound <= 1) return 0;
  // Rejection keeps the draw uniform: values from the short last stretch are drawn again.
  const std::uint64_t range = static_cast<std::uint64_t>(bound);
  const std::uint64_t limit = engine.max() - engine.max() % range;
  std::uint64_t value;
  do value = engine(); while (value >= limit);
  return static_cast<int>(value % range);
}

double StageRandom::Unit() { return static_cast<double>(engine() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace wb
