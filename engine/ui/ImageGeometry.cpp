#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Texture coordinates run top-down while the rectangle runs bottom-up.
ImageVertex vertexAt(const Rect& r, Vector2 p) {
  Vector2 uv{r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? 1.0f - (p.y - r.y) / r.height : 0};
  return {p, uv};
}

void addQuad(std::vector<ImageVertex>& out, const Rect& r, Vector2 mn, Vector2 mx) {
  const Vector2 ll = mn, ul{mn.x, mx.y}, ur = mx, lr{mx.x, mn.y};
  for (Vector2 p : {ll, ul, ur, ll, ur, lr}) out.push_back(vertexAt(r, p));
}

// A point of the square [-1, 1]^2 boundary in the direction of angle a
// (degrees, counterclockwise from +x).
Vector2 squareBoundary(float deg) {
  const float a = deg * math::kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  const float t = 1.0f / std::max(std::fabs(c), std::fabs(s));
  return {c * t, s * t};
}

float wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

}  // namespace

std::vector<ImageVertex> buildImageGeometry(const Rect& rect, const ImageFill& fill) {
  std::vector<ImageVertex> out;
  buildImageGeometry(rect, fill, out);
  return out;
}

void buildImageGeometry(const Rect& rect, const ImageFill& fill, std::vector<ImageVertex>& out) {
  out.clear();
  if (rect.width == 0 || rect.height == 0) return;
  if (fill.type == ImageType::Simple || fill.amount >= 1.0f) {
    addQuad(out, rect, rect.min(), rect.max());
    return;
  }
  const float amount = math::clamp01(fill.amount);
  if (amount <= 0.0f) return;

  switch (fill.method) {
    case FillMethod::Horizontal: {
      const float w = rect.width * amount;
      if (fill.origin == 1)
        addQuad(out, rect, {rect.xMax() - w, rect.yMin()}, rect.max());
      else
        addQuad(out, rect, rect.min(), {rect.xMin() + w, rect.yMax()});
      return;
    }
    case FillMethod::Vertical: {
      const float h = rect.height * amount;
      if (fill.origin == 1)
        addQuad(out, rect, {rect.xMin(), rect.yMax() - h}, rect.max());
      else
        addQuad(out, rect, rect.min(), {rect.xMax(), rect.yMin() + h});
      return;
    }
    case FillMethod::Radial360: {
      // Work in the unit square so equal amounts sweep equal angles there,
      // then map onto the rectangle.
      static constexpr float kOriginAngle[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
      const float start = kOriginAngle[std::clamp(fill.origin, 0, 3)];
      const float sweep = amount * 360.0f;
      const float dir = fill.clockwise ? -1.0f : 1.0f;
      float rel[6] = {0.0f};  // angles along the sweep, from the start
      std::size_t count = 1;
      for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float r = wrap360(dir * (corner - start));
        if (!(r > 0.0f && r < sweep)) continue;
        std::size_t k = count++;  // kept in order as they come
        for (; k > 0 && rel[k - 1] > r; --k) rel[k] = rel[k - 1];
        rel[k] = r;
      }
      rel[count++] = sweep;
      const Vector2 c = rect.center();
      const Vector2 half = rect.size() * 0.5f;
      auto toRect = [&](Vector2 q) { return Vector2{c.x + q.x * half.x, c.y + q.y * half.y}; };
      for (std::size_t i = 0; i + 1 < count; ++i) {
        Vector2 a = toRect(squareBoundary(start + dir * rel[i]));
        Vector2 b = toRect(squareBoundary(start + dir * rel[i + 1]));
        // Counterclockwise winding whatever the sweep direction.
        if (fill.clockwise) std::swap(a, b);
        out.push_back(vertexAt(rect, c));
        out.push_back(vertexAt(rect, a));
        out.push_back(vertexAt(rect, b));
      }
      return;
    }
  }
  return;
}

}  // namespace engine
