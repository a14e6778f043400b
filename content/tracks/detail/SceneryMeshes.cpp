/*
 * Models trees, rocks, roadside objects and buildings from simple shapes, and turns their
 * simplified solid boxes into triangles. addSceneryItem makes one Kit per item, which holds its
 * placement, its palette colours and dice seeded from the item, and a switch picks the method that
 * models it. The methods append to shared output: the lit and glow builders for what is drawn, and
 * a list of solids that solidsToCollider later expands. The dice are a single sequence, so adding,
 * removing or moving a roll changes what the same item rolls after it.
 */
#include "content/tracks/detail/SceneryMeshes.h"

#include <algorithm>
#include <cmath>

#include "content/tracks/TrackData.h"
#include "content/tracks/detail/Noise.h"
#include "engine/math/Scalar.h"

namespace content::detail {

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;
using K = SceneryKind;

// Clamps at 1, so a brightened colour stays in range: 0.9 with k = 1.2 gives 1, not 1.08.
Color shade(const Color& c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), 1}; }

// An empty list returns the fallback without a roll, while a filled one uses one roll, so filling
// a palette also shifts the item's later rolls.
Color pick(const std::vector<ColorData>& list, Dice& dice, Color fallback) {
  if (list.empty()) return fallback;
  return colorOf(list[static_cast<std::size_t>(dice.below(static_cast<int>(list.size())))], fallback);
}

// Keeps references to the track data, the item and the output, so it must not outlive them. Its
// methods work in the item's local space and let at place the result.
struct Kit {
  const TrackData& data;
  const SceneryItem& item;
  SceneryMeshes& out;
  Dice dice;
  Place at;
  Color trunk, rock, roof, accent, glow, barrier;

  Kit(const TrackData& d, const SceneryItem& i, SceneryMeshes& o)
      : data(d), item(i), out(o), dice(i.seed), at(Place::at(i.position, i.yaw, i.scale)) {
    const TrackPaletteData& p = d.palette;
    trunk = colorOf(p.trunk);
    rock = colorOf(p.rock);
    roof = colorOf(p.roof);
    accent = colorOf(p.accent);
    glow = colorOf(p.glow);
    barrier = colorOf(p.barrier);
  }
  // Rolls anew on each call, so the plants store the result when several parts have to share one
  // green.
  Color leaf() { return shade(pick(data.palette.foliage, dice, {0.25f, 0.45f, 0.2f, 1}), dice.range(0.9f, 1.1f)); }
  Color wall() { return shade(pick(data.palette.buildings, dice, {0.85f, 0.82f, 0.75f, 1}), dice.range(0.92f, 1.05f)); }
  // The size is scaled here, and the centre is scaled by at. With a scale of 2, a box 3 high
  // centred at 1.5 becomes 6 high centred 3 above the item, and readers of the list must not scale
  // it again.
  void solid(const Vector3& centre, const Vector3& size) {
    Place p = at;
    p.origin = at(centre);
    out.solids.push_back({p, size * at.scale});
  }
  // A window: lit at night, dark glass by day; just proud of its wall. Lit
  // rooms differ a little: warm lamps, cooler screens, some dimmer.
  void window(const Place& p, const Vector3& centre, const Vector3& size, bool lit) {
    // Dark windows return before rolling, so only lit ones move the dice. Only x and y of size are
    // used, as a panel has no depth.
    if (!lit) {
      out.lit.panel(p, centre, size.x, size.y, {0.16f, 0.2f, 0.26f, 1});
      return;
    }
    const float r = dice.next();
    // Six in ten lit windows take the palette's glow, a quarter a bluish white and the rest
    // orange.
    const Color tint = r < 0.6f ? glow : r < 0.85f ? Color(0.8f, 0.88f, 1.0f, 1) : Color(1.0f, 0.62f, 0.35f, 1);
    out.glow.panel(p, centre, size.x, size.y, shade(tint, dice.range(0.55f, 1.0f)));
  }

  void pine(bool snow) {
    const Color bark = trunk;
    out.lit.prism(at, -0.4f, 2.4f, 0.3f, 0.2f, 5, bark);
    // Start height, height and radius of each cone. They overlap, spanning 1.4 to 5.0, 3.1 to 6.3
    // and 4.7 to 7.5, so no gap opens between the tiers.
    const float tiers[3][3] = {{1.4f, 3.6f, 2.3f}, {3.1f, 3.2f, 1.8f}, {4.7f, 2.8f, 1.2f}};
    const Color green = leaf();
    for (int i = 0; i < 3; ++i) {
      // Rolled once per tier and shared with the snow, so the facets of both line up.
      const float turn = dice.range(0, 60);
      out.lit.prism(at, tiers[i][0], tiers[i][1], tiers[i][2], 0.0f, 7, shade(green, 0.85f + 0.1f * static_cast<float>(i)), turn);
      // Halfway up, the green cone has narrowed to 0.5 of its radius, so a cap of 0.56 lies just
      // outside it. The cap ends at 1.02 of the tier's height, just above the tip; a smaller one
      // would vanish inside the green.
      if (snow)
        out.lit.prism(at, tiers[i][0] + tiers[i][1] * 0.5f, tiers[i][1] * 0.52f, tiers[i][2] * 0.56f, 0.0f, 7,
                      {0.93f, 0.95f, 0.98f, 1}, turn);
    }
    // Covers the trunk's surroundings only, not the width of the branches.
    solid({0, 1.5f, 0}, {0.6f, 3.0f, 0.6f});
  }
  void broadleaf() {
    out.lit.prism(at, -0.4f, 3.2f, 0.35f, 0.25f, 5, trunk);
    const Color green = leaf();
    out.lit.blob(at, {0, 4.2f, 0}, 2.4f, 0.85f, green, item.seed);
    // The offset seeds give each lump its own shape; the same seed would repeat the first one at
    // another size.
    out.lit.blob(at, {dice.range(-1.2f, 1.2f), 3.6f, dice.range(-1.2f, 1.2f)}, 1.8f, 0.9f, shade(green, 0.9f), item.seed + 1);
    out.lit.blob(at, {dice.range(-1, 1), 5.3f, dice.range(-1, 1)}, 1.5f, 0.9f, shade(green, 1.08f), item.seed + 2);
    solid({0, 1.5f, 0}, {0.7f, 3.0f, 0.7f});
  }
  void poplar() {
    out.lit.prism(at, -0.4f, 2.0f, 0.25f, 0.18f, 5, trunk);
    // A flat above 1 stretches instead of squashing, here to make a tall, narrow crown.
    out.lit.blob(at, {0, 5.5f, 0}, 1.6f, 2.6f, leaf(), item.seed);
    solid({0, 1.5f, 0}, {0.5f, 3.0f, 0.5f});
  }
  void palm() {
    // A trunk that leans and bends a little.
    const float lean = dice.range(4, 14);
    Vector3 base{0, -0.4f, 0};
    Place seg = at;
    for (int i = 0; i < 5; ++i) {
      seg.origin = at(base);
      // Each segment tilts further than the one below: a lean of 10 gives 0, 4, 8, 12 and 16
      // degrees.
      seg.rotation = at.rotation * Quaternion::euler(lean * static_cast<float>(i) * 0.4f, 0, 0);
      // A segment's top radius equals the next one's base radius, 0.27 for the first joint. The
      // height of 1.9 against a step of 1.85 overlaps the joints slightly.
      out.lit.prism(seg, 0, 1.9f, 0.3f - 0.03f * static_cast<float>(i), 0.27f - 0.03f * static_cast<float>(i), 6, shade(trunk, 1.0f + 0.04f * static_cast<float>(i % 2)));
      // Must turn by the same angle as the segment just drawn, or the next one would not start at
      // its end.
      base = base + Quaternion::euler(lean * static_cast<float>(i) * 0.4f, 0, 0) * Vector3(0, 1.85f, 0);
    }
    // From here on the points are in world space, so the fronds multiply their own lengths by the
    // item's scale.
    const Vector3 top = at(base);
    const Color green = leaf();
    for (int k = 0; k < 7; ++k) {
      const float a = (static_cast<float>(k) * 51.4f + dice.range(0, 20)) * engine::math::kDeg2Rad;
      const Vector3 dir = at.rotation * Vector3(std::sin(a), 0, std::cos(a));
      const Vector3 side = Vector3::cross(Vector3::up(), dir).normalized() * (0.55f * at.scale);
      const Vector3 mid = top + dir * (2.0f * at.scale) + Vector3(0, 0.5f * at.scale, 0);
      const Vector3 tip = top + dir * (4.0f * at.scale) - Vector3(0, 1.2f * at.scale, 0);
      // face makes one-sided triangles, so each half of a frond is added twice with opposite
      // winding to be seen from above and below.
      out.lit.face({top, mid + side, tip}, green);
      out.lit.face({top, tip, mid + side}, shade(green, 0.85f));
      out.lit.face({top, mid - side, tip}, green);
      out.lit.face({top, tip, mid - side}, shade(green, 0.85f));
    }
    solid({0, 1.5f, 0}, {0.6f, 3.0f, 0.6f});
  }
  void cactus() {
    const Color green = leaf();
    out.lit.prism(at, -0.3f, 4.3f, 0.42f, 0.34f, 8, green);
    for (float side : {-1.0f, 1.0f}) {
      // A quarter of the arms are left out, and a missing arm skips its other rolls too.
      if (dice.next() < 0.25f) continue;
      const float y = dice.range(1.4f, 2.4f);
      // Spans 0.25 to 1.25 from the axis, so its inner end is buried in the trunk and its outer
      // end carries the upright part.
      out.lit.box(at, {side * 0.75f, y, 0}, {1.0f, 0.45f, 0.45f}, shade(green, 0.95f));
      out.lit.prism(Place{at({side * 1.15f, y, 0}), at.rotation, at.scale}, 0, dice.range(1.2f, 2.0f), 0.26f, 0.22f, 7, shade(green, 1.05f));
    }
    solid({0, 2.0f, 0}, {0.9f, 4.0f, 0.9f});
  }
  // Adds no solid, so a bush is drawn without becoming an obstacle.
  void bush() {
    const Color green = leaf();
    out.lit.blob(at, {0, 0.4f, 0}, 1.0f, 0.7f, green, item.seed);
    if (dice.next() < 0.6f) out.lit.blob(at, {0.8f, 0.3f, 0.3f}, 0.7f, 0.75f, shade(green, 0.9f), item.seed + 3);
  }
  void deadTree() {
    out.lit.prism(at, -0.4f, 4.5f, 0.28f, 0.12f, 5, shade(trunk, 0.9f));
    for (int k = 0; k < 3; ++k) {
      Place branch = at;
      // Branches leave the trunk's axis at heights 2.0, 2.9 and 3.8, each with its own Place so
      // that the prism grows along the tilted direction.
      branch.origin = at({0, 2.0f + 0.9f * static_cast<float>(k), 0});
      branch.rotation = at.rotation * Quaternion::euler(0, dice.range(0, 360), dice.range(35, 60));
      out.lit.prism(branch, 0, dice.range(1.2f, 2.0f), 0.1f, 0.04f, 4, shade(trunk, 0.85f));
    }
    solid({0, 1.5f, 0}, {0.5f, 3.0f, 0.5f});
  }
  void rockLump(float radius, float flat, bool collide) {
    // The centre sits below the squashed radius, which sinks the underside into the ground: a
    // radius of 3.6 with flat 0.75 squashes to 2.7 and is centred about 1.2 up.
    out.lit.blob(at, {0, radius * flat * 0.45f, 0}, radius, flat, shade(rock, dice.range(0.85f, 1.1f)), item.seed);
    if (collide) solid({0, radius * flat * 0.5f, 0}, {radius * 1.4f, radius * flat * 1.2f, radius * 1.4f});
  }
  void spire() {
    float y = -1.0f, r = dice.range(3.0f, 4.2f);
    // below(3) gives 0, 1 or 2, so a spire has three to five sections.
    const int parts = 3 + dice.below(3);
    for (int k = 0; k < parts; ++k) {
      const float h = dice.range(4.0f, 7.0f);
      out.lit.prism(at, y, h, r, r * 0.8f, 7, shade(rock, 0.85f + 0.08f * static_cast<float>(k % 2)), dice.range(0, 50));
      y += h;
      // A section ends at 0.8 of its base radius and the next begins at 0.82, which leaves a small
      // ledge at each joint.
      r *= 0.82f;
    }
    out.lit.blob(at, {0, y + r * 0.3f, 0}, r * 1.3f, 0.5f, shade(rock, 1.05f), item.seed);
    // y has become the top of the last section, so this must come after the loop; the box runs
    // from the ground to that height.
    solid({0, y * 0.5f, 0}, {7.0f, y, 7.0f});
  }
  void post() {
    out.lit.box(at, {0, 0.45f, 0}, {0.14f, 1.3f, 0.14f}, {0.95f, 0.95f, 0.93f, 1});
    out.lit.box(at, {0, 0.85f, 0}, {0.16f, 0.14f, 0.16f}, {0.1f, 0.1f, 0.1f, 1});
    // Wider than the post, 0.17 against 0.14, as it would otherwise be hidden inside it.
    out.glow.box(at, {0, 0.95f, 0}, {0.17f, 0.08f, 0.17f}, {0.95f, 0.25f, 0.1f, 1});
  }
  void pole() {
    out.lit.prism(at, -0.5f, 8.5f, 0.17f, 0.13f, 6, shade(trunk, 0.8f));
    out.lit.box(at, {0, 7.4f, 0}, {1.8f, 0.14f, 0.14f}, shade(trunk, 0.7f));
    solid({0, 3.5f, 0}, {0.35f, 7.0f, 0.35f});
  }
  void fence() {
    const Color wood = shade(trunk, 1.15f);
    for (float z : {-2.0f, 2.0f}) out.lit.box(at, {0, 0.4f, z}, {0.14f, 1.3f, 0.14f}, wood);
    // The rails are 4.1 long over posts 4 apart, so sections placed every 4 units overlap
    // slightly.
    out.lit.box(at, {0, 0.55f, 0}, {0.06f, 0.12f, 4.1f}, wood);
    out.lit.box(at, {0, 0.95f, 0}, {0.06f, 0.12f, 4.1f}, wood);
  }
  void sign() {
    const Color white{0.96f, 0.96f, 0.94f, 1};
    for (float x : {-0.55f, 0.55f}) out.lit.box(at, {x, 0.5f, 0}, {0.1f, 1.6f, 0.1f}, {0.55f, 0.56f, 0.58f, 1});
    out.lit.box(at, {0, 1.55f, 0}, {1.6f, 0.9f, 0.08f}, accent);
    // The chevron: two white bars meeting at the board's middle, pointing along the bend.
    Place bar = at;
    for (float k : {-1.0f, 1.0f}) {
      // Half a bar's length times the sine of 35 degrees is 0.3 * 0.57, or about 0.17. Shifting
      // the bars up and down by that much brings their ends together at the board's middle height.
      bar.origin = at({0.0f, 1.55f + k * 0.17f, 0.05f});
      bar.rotation = at.rotation * Quaternion::euler(0, 0, k * 35.0f);
      out.lit.box(bar, {0, 0, 0}, {0.6f, 0.16f, 0.04f}, white);
    }
  }
  void tyres() {
    for (int k = 0; k < 3; ++k)
      out.lit.prism(at, 0.28f * static_cast<float>(k) - 0.05f, 0.26f, 0.38f, 0.38f, 8,
                    k == 1 ? Color(0.92f, 0.92f, 0.9f, 1) : Color(0.1f, 0.1f, 0.11f, 1));
  }
  void haybale() {
    Place lying = at;
    lying.origin = at({0, 0.75f, -0.7f});
    // Tips the prism over so that its axis runs along local z; starting at -0.7 centres its length
    // of 1.4 on the item.
    lying.rotation = at.rotation * Quaternion::euler(90, 0, 0);
    out.lit.prism(lying, 0, 1.4f, 0.78f, 0.78f, 8, {0.86f, 0.72f, 0.36f, 1});
  }
  void house(bool hut) {
    const float w = hut ? dice.range(4, 5.5f) : dice.range(7, 10), d = hut ? dice.range(4, 5) : dice.range(6, 8);
    const float h = hut ? 2.6f : dice.range(3.2f, 5.5f);
    const Color walls = hut ? shade(trunk, 1.3f) : wall();
    // Reaches 1 below the ground so that a slope doesn't show under the walls: h = 4 is centred at
    // 1.5 and spans -1 to 4.
    out.lit.box(at, {0, h * 0.5f - 0.5f, 0}, {w, h + 1.0f, d}, walls);
    // The roof's gable runs across the front.
    const float rh = hut ? 1.8f : dice.range(1.8f, 3.0f);
    const Color tiles = shade(roof, dice.range(0.85f, 1.1f));
    const float ox = w * 0.5f + 0.4f, oz = d * 0.5f + 0.4f;
    auto P = [&](float x, float y, float z) { return at({x, y, z}); };
    // Lies on the axis below both roof slopes and between the gables, so poly can turn all four
    // outwards from it.
    const Vector3 in = P(0, h + rh * 0.3f, 0);
    out.lit.poly({P(-ox, h, -oz), P(ox, h, -oz), P(ox, h + rh, 0), P(-ox, h + rh, 0)}, tiles, in);
    out.lit.poly({P(-ox, h, oz), P(ox, h, oz), P(ox, h + rh, 0), P(-ox, h + rh, 0)}, shade(tiles, 0.9f), in);
    out.lit.poly({P(-w * 0.5f, h, -d * 0.5f), P(-w * 0.5f, h, d * 0.5f), P(-w * 0.5f, h + rh * 0.95f, 0)}, walls, in);
    out.lit.poly({P(w * 0.5f, h, -d * 0.5f), P(w * 0.5f, h, d * 0.5f), P(w * 0.5f, h + rh * 0.95f, 0)}, walls, in);
    // Door and windows on the front.
    out.lit.box(at, {0, 0.9f, d * 0.5f + 0.03f}, {1.0f, 2.0f, 0.08f}, shade(trunk, 0.8f));
    // At night the || skips this roll, but a lit window makes rolls of its own. The dice therefore
    // stand elsewhere afterwards, and the same house may have a chimney by day and none at night.
    for (float x : {-w * 0.3f, w * 0.3f}) window(at, {x, h * 0.55f, d * 0.5f + 0.04f}, {1.2f, 1.0f, 0.08f}, data.night || dice.next() < 0.1f);
    if (!hut && dice.next() < 0.7f) out.lit.box(at, {w * 0.25f, h + rh * 0.8f, -d * 0.15f}, {0.7f, 1.6f, 0.7f}, shade(walls, 0.8f));
    solid({0, h * 0.5f, 0}, {w, h + rh * 0.5f, d});
  }
  void barn() {
    const float w = 12, d = 9, h = 5.5f;
    const Color walls = shade(accent, 0.85f);
    out.lit.box(at, {0, h * 0.5f - 0.5f, 0}, {w, h + 1.0f, d}, walls);
    auto P = [&](float x, float y, float z) { return at({x, y, z}); };
    const Vector3 in = P(0, h + 1, 0);
    const Color top = shade(barrier, 0.8f);
    // Each side of the roof has two slopes, a steep one rising 2.2 and a flatter one rising 1
    // more. They share the edge at h + 2.2, so its coordinates have to change together.
    out.lit.poly({P(-w * 0.5f - 0.3f, h, -d * 0.5f - 0.4f), P(w * 0.5f + 0.3f, h, -d * 0.5f - 0.4f), P(w * 0.5f + 0.3f, h + 2.2f, -d * 0.25f), P(-w * 0.5f - 0.3f, h + 2.2f, -d * 0.25f)}, top, in);
    out.lit.poly({P(-w * 0.5f - 0.3f, h, d * 0.5f + 0.4f), P(w * 0.5f + 0.3f, h, d * 0.5f + 0.4f), P(w * 0.5f + 0.3f, h + 2.2f, d * 0.25f), P(-w * 0.5f - 0.3f, h + 2.2f, d * 0.25f)}, top, in);
    out.lit.poly({P(-w * 0.5f - 0.3f, h + 2.2f, -d * 0.25f), P(w * 0.5f + 0.3f, h + 2.2f, -d * 0.25f), P(w * 0.5f + 0.3f, h + 3.2f, 0), P(-w * 0.5f - 0.3f, h + 3.2f, 0)}, shade(top, 1.1f), in);
    out.lit.poly({P(-w * 0.5f - 0.3f, h + 2.2f, d * 0.25f), P(w * 0.5f + 0.3f, h + 2.2f, d * 0.25f), P(w * 0.5f + 0.3f, h + 3.2f, 0), P(-w * 0.5f - 0.3f, h + 3.2f, 0)}, shade(top, 1.0f), in);
    // The end walls list five corners in order around the outline, as poly fans them without
    // sorting. Their peak stops at 3.1, just under the ridge at 3.2.
    for (float x : {-w * 0.5f, w * 0.5f})
      out.lit.poly({P(x, h, -d * 0.5f), P(x, h, d * 0.5f), P(x, h + 2.2f, d * 0.25f), P(x, h + 3.1f, 0), P(x, h + 2.2f, -d * 0.25f)}, walls, in);
    // The big doors, white-framed.
    out.lit.box(at, {0, 2.0f, d * 0.5f + 0.04f}, {4.2f, 4.0f, 0.1f}, {0.92f, 0.9f, 0.86f, 1});
    // Stands 0.04 further out than the larger white panel, which shows around it as the frame.
    out.lit.box(at, {0, 2.0f, d * 0.5f + 0.08f}, {3.6f, 3.5f, 0.1f}, shade(walls, 0.8f));
    solid({0, h * 0.5f, 0}, {w, h + 2, d});
  }
  void tower() {
    const float w = dice.range(14, 22), d = dice.range(14, 22), h = dice.range(18, 62);
    const Color walls = wall();
    out.lit.box(at, {0, h * 0.5f - 1.0f, 0}, {w, h + 2.0f, d}, walls);
    out.lit.box(at, {0, h + 0.3f, 0}, {w + 0.6f, 0.6f, d + 0.6f}, shade(walls, 0.8f));
    if (dice.next() < 0.6f) out.lit.box(at, {dice.range(-3, 3), h + 1.5f, dice.range(-3, 3)}, {4, 2.4f, 3}, shade(walls, 0.7f));
    // Window rows on all four faces; at night many are lit.
    const float lit = data.night ? 0.5f : 0.0f;
    // Leaves room for the street level and the top: h = 18 gives three rows, centred at 4.6, 8.0
    // and 11.4.
    const int floors = static_cast<int>((h - 5.5f) / 3.4f);
    for (int face = 0; face < 4; ++face) {
      Place side = at;
      // Turning by quarter turns lets every wall be laid out as if it faced +z; width and depth
      // trade places on the odd ones.
      side.rotation = at.rotation * Quaternion::euler(0, 90.0f * static_cast<float>(face), 0);
      const float width = face % 2 == 0 ? w : d, depth = face % 2 == 0 ? d : w;
      // Whole columns only, with the pitch stretched to fill the wall: a width of 14 gives 4
      // columns of 3.5.
      const int columns = std::max(1, static_cast<int>(width / 3.2f));
      const float pitch = width / static_cast<float>(columns);
      for (int f = 0; f < floors; ++f)
        for (int c = 0; c < columns; ++c) {
          const float x = -width * 0.5f + pitch * (static_cast<float>(c) + 0.5f);
          // By day lit is 0 and next() is never negative, so these windows stay dark, though the
          // roll is still used up.
          window(side, {x, 4.6f + 3.4f * static_cast<float>(f), depth * 0.5f + 0.05f}, {pitch * 0.46f, 1.5f, 0.1f}, dice.next() < lit);
        }
      // Shop windows at street level and a sign over them in the setting's accent.
      for (int c = 0; c < columns; c += 2) {
        const float x = -width * 0.5f + pitch * (static_cast<float>(c) + 1.0f);
        window(side, {x, 1.4f, depth * 0.5f + 0.06f}, {pitch * 1.4f, 1.8f, 0.1f}, data.night || dice.next() < 0.3f);
      }
      if (data.night && dice.next() < 0.6f)
        out.glow.box(side, {dice.range(-width * 0.25f, width * 0.25f), 3.2f, depth * 0.5f + 0.12f},
                     {dice.range(3.0f, 6.0f), 0.7f, 0.12f}, dice.next() < 0.5f ? accent : Color(0.2f, 0.85f, 0.9f, 1));
    }
    solid({0, h * 0.5f, 0}, {w, h, d});
  }
  void warehouse() {
    const float w = dice.range(28, 40), d = dice.range(16, 22), h = dice.range(8, 11);
    const Color walls = wall();
    // Corrugated: alternating shades of panel.
    const int panels = static_cast<int>(w / 2.0f);
    // The panel count is cut to a whole number and the panels widened to fit: w = 31 gives 15
    // panels of about 2.07.
    for (int k = 0; k < panels; ++k)
      out.lit.box(at, {-w * 0.5f + (static_cast<float>(k) + 0.5f) * w / panels, h * 0.5f - 0.5f, 0}, {w / panels, h + 1, d},
                  shade(walls, k % 2 ? 0.94f : 1.0f));
    auto P = [&](float x, float y, float z) { return at({x, y, z}); };
    const Vector3 in = P(0, h, 0);
    out.lit.poly({P(-w * 0.5f, h, -d * 0.5f), P(w * 0.5f, h, -d * 0.5f), P(w * 0.5f, h + 1.5f, 0), P(-w * 0.5f, h + 1.5f, 0)}, shade(barrier, 0.85f), in);
    out.lit.poly({P(-w * 0.5f, h, d * 0.5f), P(w * 0.5f, h, d * 0.5f), P(w * 0.5f, h + 1.5f, 0), P(-w * 0.5f, h + 1.5f, 0)}, shade(barrier, 0.8f), in);
    for (float x : {-w * 0.5f, w * 0.5f}) out.lit.poly({P(x, h, -d * 0.5f), P(x, h, d * 0.5f), P(x, h + 1.5f, 0)}, walls, in);
    for (float x : {-w * 0.25f, w * 0.25f}) out.lit.box(at, {x, 2.6f, d * 0.5f + 0.05f}, {6.0f, 5.2f, 0.1f}, shade(walls, 0.7f));
    // Goes to the glow mesh by day as well, only dimmer.
    out.glow.box(at, {0, h - 1.2f, d * 0.5f + 0.08f}, {w * 0.6f, 0.5f, 0.1f}, shade(glow, data.night ? 1.0f : 0.55f));
    solid({0, h * 0.5f, 0}, {w, h, d});
  }
  void container() {
    const int stack = 1 + dice.below(3);
    for (int k = 0; k < stack; ++k) {
      const Color c = shade(pick(data.palette.buildings, dice, {0.7f, 0.3f, 0.2f, 1}), dice.range(0.85f, 1.05f));
      const float y = 2.6f * static_cast<float>(k);
      // Eight ribs of 0.7 make up the length of 5.6, with centres from -2.45 to 2.45. Each level
      // of the stack picks its own colour.
      for (int rib = 0; rib < 8; ++rib)
        out.lit.box(at, {0, y + 1.3f, -2.8f + 0.7f * static_cast<float>(rib) + 0.35f}, {2.44f, 2.58f, 0.7f}, shade(c, rib % 2 ? 0.92f : 1.0f));
    }
    solid({0, 1.3f * static_cast<float>(stack), 0}, {2.44f, 2.6f * static_cast<float>(stack), 5.6f});
  }
  void tank() {
    const Color c = shade(barrier, 1.05f);
    out.lit.prism(at, -0.5f, 9.0f, 6.5f, 6.5f, 14, c);
    out.lit.prism(at, 8.5f, 1.6f, 6.6f, 1.0f, 14, shade(c, 0.9f));
    // The stripe's radius is 0.05 more than the shell's; equal radii would make the two surfaces
    // flicker through each other.
    out.lit.prism(at, 3.5f, 1.0f, 6.55f, 6.55f, 14, accent);
    solid({0, 4.5f, 0}, {12.0f, 9.0f, 12.0f});
  }
  void grandstand() {
    const float w = 26;
    const Color frame = shade(barrier, 0.8f);
    for (int step = 0; step < 6; ++step) {
      // Only even rows roll for a colour; odd ones take the accent.
      const Color seats = step % 2 ? accent : pick(data.palette.buildings, dice, {0.2f, 0.4f, 0.8f, 1});
      out.lit.box(at, {0, 0.6f * static_cast<float>(step) + 0.3f, -1.1f * static_cast<float>(step)}, {w, 0.6f, 1.1f}, seats);
      // Fills the space under the row, from 0.3 below the ground to the middle of the seat, so no
      // step hangs in the air.
      out.lit.box(at, {0, 0.3f * static_cast<float>(step), -1.1f * static_cast<float>(step) - 0.1f}, {w, 0.6f * static_cast<float>(step) + 0.6f, 1.0f}, frame);
    }
    for (float x : {-w * 0.5f, 0.0f, w * 0.5f}) out.lit.box(at, {x, 3.0f, -6.6f}, {0.3f, 6.0f, 0.3f}, frame);
    out.lit.box(at, {0, 6.1f, -3.5f}, {w + 1, 0.25f, 7.5f}, shade(accent, 0.9f));
    solid({0, 2.0f, -3.0f}, {w, 4.0f, 7.0f});
  }
  void boat() {
    const Color hull = pick(data.palette.buildings, dice, {0.9f, 0.9f, 0.9f, 1});
    auto P = [&](float x, float y, float z) { return at({x, y, z}); };
    const Vector3 in = P(0, 0.3f, 0);
    // The hull plates share corners along their edges, from the stern near z = -3 to the bow at z
    // = 4, so a moved corner has to be changed in each plate and in the deck.
    out.lit.poly({P(-1.3f, -0.3f, -3), P(1.3f, -0.3f, -3), P(1.6f, 0.8f, -3.2f), P(-1.6f, 0.8f, -3.2f)}, hull, in);
    out.lit.poly({P(-1.3f, -0.3f, -3), P(-1.6f, 0.8f, -3.2f), P(-1.6f, 0.8f, 1.8f), P(-1.3f, -0.3f, 1.6f)}, shade(hull, 0.9f), in);
    out.lit.poly({P(1.3f, -0.3f, -3), P(1.6f, 0.8f, -3.2f), P(1.6f, 0.8f, 1.8f), P(1.3f, -0.3f, 1.6f)}, shade(hull, 0.9f), in);
    out.lit.poly({P(-1.3f, -0.3f, 1.6f), P(-1.6f, 0.8f, 1.8f), P(0, 0.8f, 4.0f)}, shade(hull, 0.95f), in);
    out.lit.poly({P(1.3f, -0.3f, 1.6f), P(1.6f, 0.8f, 1.8f), P(0, 0.8f, 4.0f)}, shade(hull, 0.95f), in);
    out.lit.poly({P(-1.6f, 0.8f, -3.2f), P(1.6f, 0.8f, -3.2f), P(1.6f, 0.8f, 1.8f), P(0, 0.8f, 4.0f), P(-1.6f, 0.8f, 1.8f)}, {0.75f, 0.6f, 0.42f, 1}, P(0, 0, 0));
    out.lit.box(at, {0, 1.5f, -1.0f}, {2.0f, 1.4f, 2.2f}, {0.95f, 0.95f, 0.93f, 1});
    window(at, {0, 1.7f, 0.15f}, {1.6f, 0.5f, 0.08f}, data.night);
  }
};

}  // namespace

// Some kinds share a method and differ only in its arguments, such as Rock and Boulder. A kind
// without a case here adds nothing.
void addSceneryItem(const TrackData& data, const SceneryItem& item, SceneryMeshes& out) {
  Kit kit(data, item, out);
  switch (item.kind) {
    case K::Pine: kit.pine(false); break;
    case K::SnowPine: kit.pine(true); break;
    case K::Broadleaf: kit.broadleaf(); break;
    case K::Poplar: kit.poplar(); break;
    case K::Palm: kit.palm(); break;
    case K::Cactus: kit.cactus(); break;
    case K::Bush: kit.bush(); break;
    case K::DeadTree: kit.deadTree(); break;
    case K::Rock: kit.rockLump(1.3f, 0.7f, false); break;
    case K::Boulder: kit.rockLump(3.6f, 0.75f, true); break;
    case K::Spire: kit.spire(); break;
    case K::Post: kit.post(); break;
    case K::Pole: kit.pole(); break;
    case K::Fence: kit.fence(); break;
    case K::Sign: kit.sign(); break;
    case K::Tyres: kit.tyres(); break;
    case K::Haybale: kit.haybale(); break;
    case K::House: kit.house(false); break;
    case K::Hut: kit.house(true); break;
    case K::Barn: kit.barn(); break;
    case K::Tower: kit.tower(); break;
    case K::Warehouse: kit.warehouse(); break;
    case K::Container: kit.container(); break;
    case K::Tank: kit.tank(); break;
    case K::Grandstand: kit.grandstand(); break;
    case K::Boat: kit.boat(); break;
  }
}

void solidsToCollider(const std::vector<SolidBox>& solids, std::vector<Vector3>& vertices, std::vector<int>& triangles) {
  // Indexes the corners by the bit numbering used in the loop below, so the two have to change
  // together.
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const SolidBox& b : solids) {
    // Taken afresh for each box, since the arrays may already hold other geometry and grow by
    // eight vertices a box.
    const int base = static_cast<int>(vertices.size());
    const Vector3 h = b.size * 0.5f;
    for (int k = 0; k < 8; ++k) {
      // Bits 0, 1 and 2 of k choose the sides in x, y and z: k = 5 is +x, -y, +z.
      const Vector3 local((k & 1) ? h.x : -h.x, (k & 2) ? h.y : -h.y, (k & 4) ? h.z : -h.z);
      // Leaves out the place's scale, which is already part of the size.
      vertices.push_back(b.place.origin + b.place.rotation * local);
    }
    for (const auto& f : faces) triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  }
}

}  // namespace content::detail
