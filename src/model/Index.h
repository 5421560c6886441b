#pragma once
// Grid coordinates: column x from 0 (left) to 9, row y from 0 (top) to 8.

namespace wb {

/// One cell of the 10 x 9 grid.
struct Index {
  int x = 0;
  int y = 0;

  friend constexpr bool operator==(const Index&, const Index&) = default;
};

/// An inclusive rectangle of grid cells.
struct IndexRect {
  int xMin = 0;
  int xMax = 0;
  int yMin = 0;
  int yMax = 0;

  constexpr IndexRect() = default;
  constexpr IndexRect(int xMin, int xMax, int yMin, int yMax) : xMin(xMin), xMax(xMax), yMin(yMin), yMax(yMax) {}

  constexpr int Width() const { return xMax - xMin + 1; }
  constexpr int Height() const { return yMax - yMin + 1; }

  friend constexpr bool operator==(const IndexRect&, const IndexRect&) = default;
};

}  // namespace wb
