#include "platform/Ease.h"

#include <cmath>

namespace wb {
namespace {
Ease& DefaultSlot() {
  static Ease ease = Ease::OutQuad;
  return ease;
}
}  // namespace

void SetDefaultEase(Ease ease) {
  if (ease != Ease::Default) DefaultSlot() = ease;
}
Ease DefaultEase() { return DefaultSlot(); }

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease == Ease::Default ? DefaultSlot() : ease) {
    case Ease::Default:
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = t - 1;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutSine: return -(std::cos(3.14159265f * t) - 1) / 2;
  }
  return t;
}

}  // namespace wb
