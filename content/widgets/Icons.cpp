/*
 * Paints the icons pixel by pixel from signed distance functions. draw runs a paint function over
 * a 128 by 128 texture, with coordinates measured from the picture's middle and y growing
 * downwards. Shapes combine by arithmetic on their distances (min joins, max intersects, a negated
 * distance cuts away), and over lays the results on the pixel in paint order. The public functions
 * keep their textures in static locals, so the first call draws and later ones return the same
 * texture.
 */
#include "content/widgets/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace content::widgets {
namespace {

using engine::Color;

constexpr int kSize = 128;
constexpr float kHalf = kSize * 0.5f;

struct P {
  float x, y;
};

float length(P p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// Signed distances in pixels, negative inside.
float circle(P p, P c, float r) { return length({p.x - c.x, p.y - c.y}) - r; }

float roundedBox(P p, P c, P half, float r) {
  // Measures against the box shrunk by r, then takes r off again, which rounds the corners. For
  // half 44 by 34, r 10 and a point 50 to the right of the centre, qx is 16 and qy is -24: 16 + 0
  // - 10 gives 6 outside.
  const float qx = std::fabs(p.x - c.x) - half.x + r;
  const float qy = std::fabs(p.y - c.y) - half.y + r;
  const float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// A stroke from a to b, radius r (round ends).
float capsule(P p, P a, P b, float r) {
  const P pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
  // How far along the stroke the nearest point lies, 0 at a and 1 at b. The two ends must differ,
  // or this divides by zero.
  const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
  return length({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}

// A five-pointed star of outer radius r, points up.
float star(P p, P c, float r) {
  constexpr float kPi = 3.14159265f;
  p = {p.x - c.x, -(p.y - c.y)};
  const float an = kPi / 5.0f;
  const float en = kPi / 2.2f;  // sharpness of the points
  const P acs{std::cos(an), std::sin(an)};
  const P ecs{std::cos(en), std::sin(en)};
  // Folds the five points into one sector from -36 to 36 degrees; the full turn added first keeps
  // fmod's input from going negative. The fabs below mirrors the halves, leaving a single edge to
  // measure. Straight up at distance r the folded point is the corner itself, so the distance
  // there is 0.
  const float bn = std::fmod(std::atan2(p.x, p.y) + 2 * kPi, 2.0f * an) - an;
  const float l = length(p);
  p = {l * std::cos(bn), l * std::fabs(std::sin(bn))};
  p = {p.x - r * acs.x, p.y - r * acs.y};
  const float t = std::clamp(-(p.x * ecs.x + p.y * ecs.y), 0.0f, r * acs.y / ecs.y);
  p = {p.x + ecs.x * t, p.y + ecs.y * t};
  return length(p) * (p.x < 0 ? -1.0f : 1.0f);
}

// An upright triangle pointing right, centred, of circumradius r.
float triangleRight(P p, P c, float r) {
  // Rotate so the tip points up, then the usual equilateral distance.
  P q{-(p.y - c.y), p.x - c.x};
  const float k = std::sqrt(3.0f);
  q.x = std::fabs(q.x) - r * 0.866f;
  q.y = q.y + r * 0.5f;
  if (q.x + k * q.y > 0) q = {(q.x - k * q.y) / 2, (-k * q.x - q.y) / 2};
  q.x -= std::clamp(q.x, -2 * r * 0.866f, 0.0f);
  return -length(q) * (q.y < 0 ? -1.0f : 1.0f);
}

// Spreads the edge over one pixel: d of -0.5 is fully covered, 0 is half, 0.5 is empty.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Paints c over dst where the shape (distance d) covers the pixel.
void over(Color& dst, const Color& c, float d) {
  const float a = coverage(d) * c.a;
  if (a <= 0) return;
  // Colours are stored without alpha multiplied in, hence the division by outA. Half coverage over
  // an empty pixel gives alpha 0.5 and the full colour c, so soft edges don't take on the empty
  // pixel's white.
  const float outA = a + dst.a * (1 - a);
  if (outA <= 0) return;
  dst.r = (c.r * a + dst.r * dst.a * (1 - a)) / outA;
  dst.g = (c.g * a + dst.g * dst.a * (1 - a)) / outA;
  dst.b = (c.b * a + dst.b * dst.a * (1 - a)) / outA;
  dst.a = outA;
}

Color shade(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

std::shared_ptr<engine::Texture2D> draw(const char* name, const std::function<Color(P)>& paint) {
  auto t = engine::Texture2D::procedural(kSize, kSize, [&paint](int x, int y) {
    // The half pixel puts the sample at the pixel's middle: columns 0 and 127 land on -63.5 and
    // 63.5.
    return paint({static_cast<float>(x) + 0.5f - kHalf, static_cast<float>(y) + 0.5f - kHalf});
  });
  t->setName(name);
  t->wrapMode = engine::TextureWrapMode::Clamp;
  return t;
}

struct Metal {
  Color face, edge;
};

// A struck disc: dark edge, face lighter at the top, an inner ring and a star.
void disc(Color& px, P p, P c, float r, const Metal& m) {
  over(px, m.edge, circle(p, c, r));
  const float light = 1.08f - 0.16f * std::clamp((p.y - c.y) / r, -1.0f, 1.0f);
  over(px, shade(m.face, light), circle(p, c, r * 0.86f));
  // The absolute distance to a circle, less half a width, makes a ring; for the coin's r of 60 it
  // runs from 41.1 to 45.3.
  const float ring = std::fabs(circle(p, c, r * 0.72f)) - r * 0.035f;
  over(px, shade(m.edge, 1.1f), ring);
  over(px, shade(m.edge, 1.05f), star(p, c, r * 0.5f));
}

const Metal kGold{{1.0f, 0.8f, 0.22f}, {0.78f, 0.52f, 0.07f}};
const Metal kSilver{{0.88f, 0.9f, 0.94f}, {0.55f, 0.58f, 0.65f}};
const Metal kBronze{{0.88f, 0.58f, 0.32f}, {0.56f, 0.32f, 0.14f}};

std::shared_ptr<engine::Texture2D> makeMedal(Medal medal) {
  if (medal == Medal::None)
    return draw("Medal None", [](P p) {
      Color px(1, 1, 1, 0);
      over(px, Color(0.75f, 0.78f, 0.85f, 0.45f), std::fabs(circle(p, {0, 12}, 40)) - 3.0f);
      over(px, Color(0.75f, 0.78f, 0.85f, 0.3f), star(p, {0, 12}, 18));
      return px;
    });
  const Metal& m = medal == Medal::Gold ? kGold : medal == Medal::Silver ? kSilver : kBronze;
  return draw("Medal", [m](P p) {
    Color px(1, 1, 1, 0);
    const Color ribbon{0.86f, 0.2f, 0.26f};
    // The ribbons go first so that the disc hides their lower ends.
    over(px, shade(ribbon, 0.8f), capsule(p, {-24, -62}, {-6, -14}, 10));
    over(px, ribbon, capsule(p, {24, -62}, {6, -14}, 10));
    disc(px, p, {0, 16}, 44, m);
    return px;
  });
}

}  // namespace

std::shared_ptr<engine::Texture2D> coinIcon() {
  static const auto t = draw("Coin", [](P p) {
    Color px(1, 1, 1, 0);
    disc(px, p, {0, 0}, 60, kGold);
    return px;
  });
  return t;
}

std::shared_ptr<engine::Texture2D> lockIcon() {
  static const auto t = draw("Lock", [](P p) {
    Color px(1, 1, 1, 0);
    const Color metal{0.78f, 0.8f, 0.86f};
    // The shackle: the top half of a ring, with straight legs into the body.
    const float ring = std::fabs(circle(p, {0, -14}, 26)) - 7.0f;
    const float shackle = p.y < -14 ? ring : std::min(std::fabs(p.x + 26) - 7.0f, std::fabs(p.x - 26) - 7.0f);
    // The legs have no lower end of their own; the max cuts them at y 10, which the body, starting
    // at y -8, covers.
    over(px, metal, std::max(shackle, p.y - 10));
    over(px, Color(0.97f, 0.97f, 0.99f), roundedBox(p, {0, 26}, {44, 34}, 10));
    over(px, Color(0.85f, 0.86f, 0.9f), roundedBox(p, {0, 46}, {44, 14}, 8));
    const Color hole{0.16f, 0.18f, 0.23f};
    over(px, hole, circle(p, {0, 18}, 9));
    over(px, hole, roundedBox(p, {0, 32}, {4, 12}, 2));
    return px;
  });
  return t;
}

std::shared_ptr<engine::Texture2D> medalIcon(Medal medal) {
  // The order must follow the Medal enum, whose value is the index. The first call draws all four.
  static const std::shared_ptr<engine::Texture2D> medals[4] = {makeMedal(Medal::Gold), makeMedal(Medal::Silver),
                                                               makeMedal(Medal::Bronze), makeMedal(Medal::None)};
  return medals[static_cast<int>(medal)];
}

std::shared_ptr<engine::Texture2D> arrowIcon(ArrowDirection direction) {
  static const auto left = draw("Arrow Left", [](P p) {
    Color px(1, 1, 1, 0);
    over(px, Color::white(), std::min(capsule(p, {14, -38}, {-20, 0}, 10), capsule(p, {-20, 0}, {14, 38}, 10)));
    return px;
  });
  static const auto right = draw("Arrow Right", [](P p) {
    Color px(1, 1, 1, 0);
    over(px, Color::white(), std::min(capsule(p, {-14, -38}, {20, 0}, 10), capsule(p, {20, 0}, {-14, 38}, 10)));
    return px;
  });
  return direction == ArrowDirection::Left ? left : right;
}

std::shared_ptr<engine::Texture2D> cogIcon() {
  static const auto t = draw("Cog", [](P p) {
    constexpr float kPi = 3.14159265f;
    float d = circle(p, {0, 0}, 36);
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * kPi / 4;
      const float c = std::cos(a), s = std::sin(a);
      // The tooth in its own frame, pointing out along the angle.
      const P q{p.x * c + p.y * s, -p.x * s + p.y * c};
      // A tooth reaches from 32 to 56, so it overlaps the hub of radius 36 and joins without a
      // gap.
      d = std::min(d, roundedBox(q, {44, 0}, {12, 10}, 3));
    }
    d = std::max(d, -circle(p, {0, 0}, 15));
    Color px(1, 1, 1, 0);
    over(px, Color::white(), d);
    return px;
  });
  return t;
}

std::shared_ptr<engine::Texture2D> playIcon() {
  static const auto t = draw("Play", [](P p) {
    Color px(1, 1, 1, 0);
    // Subtracting 4 grows the triangle by that much and rounds its corners.
    over(px, Color::white(), triangleRight(p, {6, 0}, 44) - 4.0f);
    return px;
  });
  return t;
}

}  // namespace content::widgets
