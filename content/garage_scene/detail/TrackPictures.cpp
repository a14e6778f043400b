/*
 * Paints one small picture per level, in memory, from the track's outline and colours. The outline
 * is scaled to fit the image, the distance from each pixel to the nearest road segment is stored
 * in a buffer, and the colours are then chosen from that buffer alone. The finished textures are
 * built on the first request and kept in a static list that later calls share.
 */
#include "content/garage_scene/detail/TrackPictures.h"

#include <algorithm>
#include <cmath>

#include "content/tracks/LevelList.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackScene.h"
#include "content/tracks/TrackLayout.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace content::detail {
namespace {

using engine::Color;
using engine::Vector2;

constexpr int kWidth = 256;
constexpr int kHeight = 160;
constexpr float kMargin = 16.0f;
constexpr float kRoad = 5.0f;  // half width in pixels
constexpr float kEdge = 2.5f;

// Projects p onto the line through a and b and clamps to the segment's ends. With a (0, 0), b (10,
// 0) and p (13, 4), t is 1.3, clamped to 1, and the distance is that from (3, 4), which is 5. A
// segment of no length would divide by zero, so t stays 0 and the distance is to a.
float segmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a, ap = p - a;
  const float len2 = ab.sqrMagnitude();
  const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).magnitude();
}

// Scales the first three numbers by k. A list with fewer than three gives a fixed grey, which k
// does not darken.
Color colourOf(const std::vector<float>& c, float k) {
  return c.size() >= 3 ? Color(c[0] * k, c[1] * k, c[2] * k, 1) : Color(0.3f, 0.3f, 0.3f, 1);
}

// Rounded corners, in pixels.
float cornerAlpha(int x, int y) {
  constexpr float r = 12.0f;
  const float px = x + 0.5f, py = y + 0.5f;
  // The nearest point of the inner rectangle, 12 pixels in from the border. The corner pixel (0,
  // 0) lies about 16.3 from (12, 12), so d is 4.3 and it is clear; a pixel midway along a side has
  // d -0.5 and stays opaque.
  const float cx = std::clamp(px, r, kWidth - r), cy = std::clamp(py, r, kHeight - r);
  const float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r;
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

std::shared_ptr<engine::Texture2D> picture(const std::vector<Vector2>& outline, const Color& skyColour,
                                           const Color& groundColour) {
  // Distance to the road's middle per pixel, from the segments near it.
  std::vector<float> dist(static_cast<std::size_t>(kWidth * kHeight), 1e9f);
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const Vector2& p : outline) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // One scale for both axes keeps the lap's shape. A lap 400 by 200 gets min(224 / 400, 128 / 200)
  // = 0.56 and is centred with offsets 16 and 24. The floor of 1 avoids dividing by zero when the
  // outline has no extent on an axis.
  const float scale = std::min((kWidth - 2 * kMargin) / std::max(hi.x - lo.x, 1.0f),
                               (kHeight - 2 * kMargin) / std::max(hi.y - lo.y, 1.0f));
  const Vector2 offset{(kWidth - (hi.x - lo.x) * scale) * 0.5f, (kHeight - (hi.y - lo.y) * scale) * 0.5f};
  // North (+z) up: image rows grow downwards.
  auto toPixel = [&](Vector2 w) { return Vector2{offset.x + (w.x - lo.x) * scale, kHeight - offset.y - (w.y - lo.y) * scale}; };
  // The dark edge fades out 8 pixels from the road's middle, so a reach of 8.5 misses no pixel
  // that it colours. Pixels beyond it keep 1e9 and show plain background.
  const float reach = kRoad + kEdge + 1.0f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    // The modulo joins the last point to the first, closing the lap.
    const Vector2 a = toPixel(outline[i]), b = toPixel(outline[(i + 1) % outline.size()]);
    const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - reach));
    const int x1 = std::min(kWidth - 1, static_cast<int>(std::max(a.x, b.x) + reach));
    const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - reach));
    const int y1 = std::min(kHeight - 1, static_cast<int>(std::max(a.y, b.y) + reach));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float& d = dist[static_cast<std::size_t>(y * kWidth + x)];
        // Keeping the smallest distance lets neighbouring segments and crossings merge without
        // seams.
        d = std::min(d, segmentDistance({x + 0.5f, y + 0.5f}, a, b));
      }
  }
  const Vector2 start = outline.empty() ? Vector2{} : toPixel(outline.front());
  const Color road{0.96f, 0.97f, 1.0f, 1.0f};
  const Color edge{0.04f, 0.05f, 0.08f, 0.9f};
  auto t = engine::Texture2D::procedural(kWidth, kHeight, [&](int x, int y) {
    const float d = dist[static_cast<std::size_t>(y * kWidth + x)];
    // The track's sky above fading into its ground below.
    Color c = Color::lerp(skyColour, groundColour, static_cast<float>(y) / kHeight);
    // The edge goes on first and the road covers its middle: at distance 6 the road's weight is 0
    // and the edge's 0.9, at 5 the road's is a half.
    c = Color::lerp(c, edge, std::clamp(kRoad + kEdge + 0.5f - d, 0.0f, 1.0f) * edge.a);
    c = Color::lerp(c, road, std::clamp(kRoad + 0.5f - d, 0.0f, 1.0f));
    // The start: a chequered square over the road.
    const float sx = x + 0.5f - start.x, sy = y + 0.5f - start.y;
    if (std::fabs(sx) < 7 && std::fabs(sy) < 7) {
      // Squares of 3.5 pixels. Floor, not a plain cast, keeps the squares on either side of zero
      // apart: -0.5 gives -1 where a cast would give 0.
      const bool dark = ((static_cast<int>(std::floor(sx / 3.5f)) + static_cast<int>(std::floor(sy / 3.5f))) & 1) != 0;
      c = dark ? Color(0.1f, 0.1f, 0.12f, 1) : Color(1, 1, 1, 1);
    }
    c.a = cornerAlpha(x, y);
    return c;
  });
  t->wrapMode = engine::TextureWrapMode::Clamp;
  return t;
}

}  // namespace

const std::vector<std::shared_ptr<engine::Texture2D>>& trackPictures() {
  static const std::vector<std::shared_ptr<engine::Texture2D>> pictures = [] {
    std::vector<std::shared_ptr<engine::Texture2D>> out;
    for (std::size_t i = 0; i < kLevelList.size(); ++i) {
      const TrackLayout* layout = trackLayout(static_cast<int>(i));
      const TrackData* data = findTrack(static_cast<int>(i));
      const Color sky = data ? colourOf(data->sky.top, 0.75f) : Color(0.2f, 0.3f, 0.5f, 1);
      const Color ground =
          data && !data->palette.ground.empty() ? colourOf(data->palette.ground.front(), 0.6f) : Color(0.2f, 0.25f, 0.2f, 1);
      // A track without a layout still gets an entry, so that index i here matches index i in the
      // level list.
      out.push_back(picture(layout ? layout->outline() : std::vector<Vector2>{}, sky, ground));
      out.back()->setName(std::string(kLevelList[i]) + " Picture");
    }
    return out;
  }();
  return pictures;
}

}  // namespace content::detail
