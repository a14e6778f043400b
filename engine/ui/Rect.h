/*
 * Stores a corner and a size and derives the far edges, the centre and the containment test from
 * them at each call.
 */
#pragma once
// An axis-aligned rectangle: position of the lower-left corner and size.

#include "engine/math/Vector.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  // Expects min to be the lower-left corner: (1, 2) and (4, 6) give width 3 and height 4, while
  // swapped corners give a negative size, and such a rectangle contains no point.
  static constexpr Rect minMax(Vector2 min, Vector2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside.
  constexpr bool contains(Vector2 p) const {
    return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax();
  }
  // Exact comparison of the four floats, without a tolerance.
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
