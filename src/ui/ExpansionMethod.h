#pragma once
// Colour alpha helpers and an in-place shuffle on the shared random source.
#include <utility>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Graphic.h"
#include "platform/Random.h"

namespace wb {

class ExpansionMethod {
 public:
  static void SetAlpha(Graphic& graphic, float a) {
    Color c = graphic.GetColor();
    c.a = a;
    graphic.SetColor(c);
  }
  static Color NewAlpha(Color color, float a) {
    color.a = a;
    return color;
  }
  /// Uniform in-place shuffle; lists of 0 or 1 elements draw nothing.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      int k = Random::Range(0, n);
      --n;
      if (k != n) std::swap(list[k], list[n]);
    }
  }
};

}  // namespace wb
