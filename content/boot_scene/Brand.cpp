/*
 * Computes the badge, backdrop and kerb stripe pixel by pixel as procedural textures and lays them
 * out with the title as UI objects. badgeAt colours one point of a square running from -1 to 1
 * with y up, painting back to front: disc, road, then bolt. badgeTexture averages several such
 * points per pixel, while the backdrop and stripe take one sample per pixel. addBrand hangs the
 * result under the caller's parent; no state is kept between calls.
 */
#include "content/boot_scene/Brand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/widgets/GameTitle.h"
#include "content/widgets/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace widgets;

constexpr float kPi = std::numbers::pi_v<float>;

const Color kRim{0.07f, 0.08f, 0.11f, 1};
const Color kKerbRed{0.86f, 0.13f, 0.15f, 1};
const Color kKerbWhite{0.96f, 0.96f, 0.95f, 1};
const Color kDiscTop{0.15f, 0.23f, 0.40f, 1};
const Color kDiscBottom{0.06f, 0.09f, 0.19f, 1};
const Color kAsphalt{0.21f, 0.22f, 0.25f, 1};
const Color kLine{0.95f, 0.95f, 0.93f, 1};
const Color kGold{1.0f, 0.78f, 0.16f, 1};
const Color kGoldCore{1.0f, 0.95f, 0.62f, 1};

// A ratio outside 0 to 1 gives one of the end colours, not a colour beyond them.
Color mix(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// The spark: a bolt, clockwise, in the badge's units (y up).
constexpr std::array<Vector2, 7> kBolt{{{0.04f, 0.60f},
                                        {0.34f, 0.60f},
                                        {0.12f, 0.17f},
                                        {0.33f, 0.17f},
                                        {-0.14f, -0.60f},
                                        {-0.01f, -0.05f},
                                        {-0.22f, -0.05f}}};

// Distance to the bolt's outline, negative inside.
float boltDistance(Vector2 p) {
  float best = 1e9f;
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge of the outline is tested
  // too.
  for (std::size_t i = 0, j = kBolt.size() - 1; i < kBolt.size(); j = i++) {
    const Vector2 a = kBolt[j], b = kBolt[i];
    const Vector2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
    // Projects p onto the edge and clamps to its ends, so past a corner the distance is to the
    // corner itself.
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
    best = std::min(best, std::sqrt(dx * dx + dy * dy));
    // Even-odd test: each edge crossed by a ray to the right flips inside. The first condition
    // rules out level edges, so the division by b.y - a.y cannot be by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
  }
  return inside ? -best : best;
}

// The badge at one point (y up), transparent outside it.
Color badgeAt(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  if (r > 0.98f) return Color(0, 0, 0, 0);
  if (r > 0.92f || (r > 0.70f && r < 0.74f)) return kRim;
  if (r > 0.74f) {
    // Kerb blocks leaning with the direction of travel.
    const float turn = (std::atan2(v, u) + kPi) / (2 * kPi) + r * 0.08f;
    // 22 is even, so the colours still alternate where atan2 jumps from pi to -pi; an odd count
    // would put two blocks of one colour side by side there.
    return static_cast<int>(std::floor(turn * 22)) % 2 == 0 ? kKerbRed : kKerbWhite;
  }
  // The disc reaches to about 0.70, so v = -0.7 gives the bottom colour, 0 an even mix and 0.7 the
  // top colour.
  Color c = mix(kDiscBottom, kDiscTop, (v + 0.7f) / 1.4f);
  // A curve of road sweeping through the lower half.
  const float cx = u + 0.95f, cy = v + 1.05f;
  // Signed distance from a circle of radius 1.30 about (-0.95, -1.05). The badge's middle gives
  // 1.416 - 1.30 = 0.116, which is on the asphalt.
  const float across = std::sqrt(cx * cx + cy * cy) - 1.30f;
  if (std::fabs(across) < 0.17f) {
    c = std::fabs(across) > 0.14f ? kLine : kAsphalt;
    const float along = std::atan2(cy, cx);
    // Centre dashes alternate every 0.05 radians. Within the disc cx and cy are both positive, so
    // along is too and the remainder test holds.
    if (std::fabs(across) < 0.018f && static_cast<int>(std::floor(along * 20)) % 2 == 0) c = kLine;
  }
  // The spark, outlined dark, bright in its middle.
  const float d = boltDistance({u, v});
  // The band from 0 to 0.035 outside the bolt is its dark outline. Inside, gold brightens with
  // depth and reaches the core colour at 0.09.
  if (d < 0.035f) c = d > 0 ? kRim : mix(kGold, kGoldCore, -d / 0.09f);
  return c;
}

float fract(float x) { return x - std::floor(x); }

}  // namespace

std::shared_ptr<engine::Texture2D> badgeTexture() {
  constexpr int kSize = 256;
  constexpr int kSamples = 2;  // per axis, for smooth edges
  return engine::Texture2D::procedural(kSize, kSize, [](int x, int y) {
    float r = 0, g = 0, b = 0, a = 0;
    for (int sy = 0; sy < kSamples; ++sy)
      for (int sx = 0; sx < kSamples; ++sx) {
        const float u = (static_cast<float>(x) + (sx + 0.5f) / kSamples) / kSize * 2 - 1;
        // Rows run top down; the badge is drawn with y up.
        const float v = 1 - (static_cast<float>(y) + (sy + 0.5f) / kSamples) / kSize * 2;
        const Color c = badgeAt(u, v);
        // Colours are weighted by alpha, so the black of transparent samples does not darken the
        // rim's edge.
        r += c.r * c.a;
        g += c.g * c.a;
        b += c.b * c.a;
        a += c.a;
      }
    // With no sample inside the badge the division below would be by zero.
    if (a <= 0) return Color(0, 0, 0, 0);
    // Two of four samples inside give the plain rim colour at alpha 0.5.
    return Color(r / a, g / a, b / a, a / (kSamples * kSamples));
  });
}

namespace {

// Deep blue falling to near black, a glow behind the badge and faint streaks of speed.
std::shared_ptr<engine::Texture2D> backdropTexture() {
  constexpr int kWidth = 256, kHeight = 144;
  return engine::Texture2D::procedural(kWidth, kHeight, [](int x, int y) {
    const float u = (static_cast<float>(x) + 0.5f) / kWidth, v = 1 - (static_cast<float>(y) + 0.5f) / kHeight;
    Color c = mix(Color(0.03f, 0.04f, 0.08f, 1), Color(0.10f, 0.15f, 0.27f, 1), v);
    // 1.78 is close to 256 / 144, which keeps the glow round on the wide picture.
    const float gx = (u - 0.5f) * 1.78f, gy = v - 0.62f;
    const float glow = std::exp(-(gx * gx + gy * gy) * 6.0f);
    c = mix(c, Color(0.20f, 0.33f, 0.56f, 1), glow * 0.55f);
    if (fract(u * 9.0f + v * 5.0f) < 0.05f) c = mix(c, Color(1, 1, 1, 1), 0.025f);
    return c;
  });
}

// Red and white blocks, slanted, as on a kerb.
std::shared_ptr<engine::Texture2D> kerbTexture() {
  constexpr int kWidth = 256, kHeight = 16;
  return engine::Texture2D::procedural(kWidth, kHeight, [](int x, int y) {
    // Each row shifts the pattern by 0.8 pixel, so the last row of 16 is 12 pixels off the first.
    const int block = static_cast<int>(std::floor((static_cast<float>(x) + static_cast<float>(y) * 0.8f) / 16.0f));
    return block % 2 == 0 ? kKerbRed : kKerbWhite;
  });
}

}  // namespace

// Returns the title block only; the backdrop is its sibling under parent, so moving or hiding the
// result leaves the backdrop in place.
GameObject* addBrand(GameObject* parent, float lift) {
  GameObject* backdrop = cover("Backdrop", parent);
  image(backdrop, Color::white(), backdropTexture());

  GameObject* brand = uiObject("Brand", parent, kCentre, {0, lift - 90}, {900, 520});
  image(uiObject("Badge", brand, kCentre, {0, 130}, {280, 280}), Color::white(), badgeTexture());
  const TextStyle title{.size = 104, .colour = Color::white(), .bold = true, .wrap = false};
  label(uiObject("Title Shadow", brand, kCentre, {5, -78}, {900, 120}), kGameTitle,
        {.size = title.size, .colour = Color(0, 0, 0, 0.55f), .bold = true, .wrap = false});
  label(uiObject("Title", brand, kCentre, {0, -72}, {900, 120}), kGameTitle, title);
  image(uiObject("Kerb Stripe", brand, kCentre, {0, -142}, {560, 14}), Color::white(), kerbTexture());
  label(uiObject("Tagline", brand, kCentre, {0, -180}, {700, 40}), kGameTagline,
        {.size = 28, .colour = Color(0.78f, 0.84f, 0.96f, 1), .bold = true, .wrap = false});
  return brand;
}

}  // namespace content
