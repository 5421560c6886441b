#pragma once
// Which tray block a press takes. A finger is wider than a tray cell, so a press takes the
// block whose drawn cells lie nearest, when they lie within reach; two blocks never compete
// unfairly, the nearer one always wins. Plain geometry, in screen pixels.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/Geometry.h"

namespace wb::tray {

/// How far from a point a rectangle is: 0 inside it or on its edge.
inline float Distance(Vec2 p, const RectF& r) {
  const float dx = std::max({r.x - p.x, 0.f, p.x - (r.x + r.w)});
  const float dy = std::max({r.y - p.y, 0.f, p.y - (r.y + r.h)});
  return std::hypot(dx, dy);
}

/// The index of the block (each given by its drawn cells) nearest the press and no farther
/// than `reach`, or -1. The first of two as near wins.
inline int NearestWithin(Vec2 press, const std::vector<std::vector<RectF>>& blocks, float reach) {
  int nearest = -1;
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < blocks.size(); ++i)
    for (const RectF& cell : blocks[i])
      if (const float d = Distance(press, cell); d <= reach && d < best) {
        best = d;
        nearest = static_cast<int>(i);
      }
  return nearest;
}

}  // namespace wb::tray
