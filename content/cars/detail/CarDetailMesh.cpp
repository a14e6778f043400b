/*
 * Builds the detailed car body as one faceted mesh, its faces sorted into paint, glass, trim,
 * chrome and lamp parts. CarOutline derives the basic profile from the car's data, and Hull adds
 * the style, wheel arches and wings to it. The hull is skinned from cross-sections running tail to
 * nose; the cabin, the two ends, the sides and the top details are then placed by asking the same
 * Hull for heights and widths, so they follow any car's dimensions. Forward is +z, right is +x,
 * and heights are measured from the ground.
 */
#include "content/cars/detail/CarDetailMesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/cars/detail/FacetBuilder.h"
#include "engine/render/Mesh.h"

namespace content {

namespace {

using detail::FacetBuilder;
using engine::Vector3;

// What sets one body style apart from another.
struct Style {
  float noseDrop = 0.45f;  // of the hull height, how far the nose tip lies under the bonnet
  float tailDrop = 0.2f;
  float tuck = 0.07f;      // the lower sides tuck in by this, so the tyres show from behind
  // Has an effect only when the car's data sets openBed as well.
  bool bedWalls = false;
  bool bonnetScoop = false;
  bool rallyKit = false;
  bool sideIntakes = false;
  bool engineSlats = false;
  bool chromeBumpers = false;
  // Like chromeBumpers, this also gives the car two exhaust pipes instead of one.
  bool lampBar = false;
};

// Names must match exactly; "sedan" and unknown names fall through to the defaults above.
Style styleOf(const std::string& name) {
  Style s;
  if (name == "hatchback") {
    s.tailDrop = 0.1f;
  } else if (name == "pickup") {
    s.noseDrop = 0.25f;
    s.tailDrop = 0.08f;
    s.bedWalls = true;
    s.chromeBumpers = true;
  } else if (name == "rally") {
    s.tailDrop = 0.15f;
    s.rallyKit = true;
  } else if (name == "sports") {
    s.noseDrop = 0.6f;
    s.tailDrop = 0.25f;
    s.sideIntakes = true;
  } else if (name == "muscle") {
    s.noseDrop = 0.3f;
    s.tailDrop = 0.12f;
    s.bonnetScoop = true;
    s.chromeBumpers = true;
    s.lampBar = true;
  } else if (name == "supercar") {
    s.noseDrop = 0.72f;
    s.tailDrop = 0.3f;
    s.sideIntakes = true;
    s.engineSlats = true;
    s.lampBar = true;
  }
  return s;
}

// Eases from 0 to 1 with level ends: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp lets
// callers pass values outside the range.
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The measurements shared by all the building steps. It keeps a reference to the outline, which
// must outlive it.
struct Hull {
  const CarOutline& o;
  Style style;
  float halfL, halfW, sill, top, hullH, R, wheelY, bevel;
  float frontAxle, rearAxle, tyreOuter;

  // With the default sizes halfW is min(0.9, 0.775 + 0.12 - 0.05) = 0.845, so the tyres stand 5 cm
  // out on each side. The bevel is limited to 22% of the hull height, which keeps it in proportion
  // on shallow hulls.
  explicit Hull(const CarOutline& outline)
      : o(outline),
        style(styleOf(outline.car->body.style)),
        halfL(outline.halfLength()),
        // The tyres stand a little proud of the body, so they show from behind.
        halfW(std::min(outline.halfWidth(),
                       outline.car->wheels.track * 0.5f + outline.car->wheels.width * 0.5f - 0.05f)),
        sill(outline.car->body.groundClearance),
        top(outline.car->body.groundClearance + outline.car->body.hullHeight),
        hullH(outline.car->body.hullHeight),
        R(outline.archRadius()),
        wheelY(outline.wheelY),
        bevel(std::min(0.11f, outline.car->body.hullHeight * 0.22f)),
        frontAxle(outline.frontAxle()),
        rearAxle(outline.rearAxle()),
        tyreOuter(outline.car->wheels.track * 0.5f + outline.car->wheels.width * 0.5f) {}

  float centreTop(float z) const { return o.topAt(z); }

  // The wings rise over the wheels where the bonnet is lower than the tyres.
  float wingTop(float z) const {
    // Over an axle the bulge peaks at wheelY + R + 0.05. It starts to fall 0.6 R away and has
    // dropped to wheelY - 0.12 at the end of its reach, so the maximum with the bonnet line blends
    // it in without a step. A bonnet already higher than the bulge stays as it is.
    float t = centreTop(z);
    for (float axle : {frontAxle, rearAxle}) {
      float dz = z - axle;
      float reach = R + 0.28f;
      if (std::fabs(dz) < reach) {
        float bulge = wheelY + R + 0.05f - 0.12f * (dz * dz) / (reach * reach) -
                      (R + 0.05f) * smooth((std::fabs(dz) - R * 0.6f) / (reach - R * 0.6f));
        t = std::max(t, bulge);
      }
    }
    return t;
  }

  float widthAt(float z) const {
    // Both terms are 0 until the arch ends and grow to 1 at the bumper, narrowing the nose by 10%
    // and the tail by 6%. With the defaults 0.845 becomes about 0.76 at the nose. The 0.1 floor
    // prevents a division by zero when an arch reaches the bumper.
    float front = std::max(0.0f, (z - (frontAxle + R)) / std::max(0.1f, halfL - frontAxle - R));
    float back = std::max(0.0f, ((rearAxle - R) - z) / std::max(0.1f, rearAxle - R + halfL));
    return halfW * (1.0f - 0.1f * front * front - 0.06f * back * back);
  }

  // inArch: -1 off the arches, else the axle whose arch this section cuts.
  float bottomAt(float z, float axle, bool inArch) const {
    // The arch is a half circle round the wheel centre: wheelY at its edges, wheelY + R above the
    // axle. The inner max absorbs rounding at the edges, where the root could go negative. The cap
    // keeps at least 8 cm of wing above the opening, so where only the bulge carries the wing the
    // arch is flattened 3 cm below its peak.
    if (inArch) {
      float dz = z - axle;
      return std::min(wheelY + std::sqrt(std::max(0.0f, R * R - dz * dz)), wingTop(z) - 0.08f);
    }
    // Off the arches the axle argument is ignored, which is why the end builders can pass 0.
    if (z > frontAxle) return sill + 0.02f;
    // A high tail, so the chase camera sees the rear tyres under it.
    if (z < rearAxle) return std::max(sill + 0.05f, std::min(wheelY + R * 0.55f, centreTop(z) - 0.24f));
    return sill;
  }

  // Counter-clockwise seen from the front: right side up, over the top, left side down.
  std::vector<Vector3> ring(float z, float axle, bool inArch) const {
    // Each ring has the same eleven points in the same order, with the centre line at index 5. The
    // skinning joins rings by index, so a point added here must be added for every section.
    float y0 = bottomAt(z, axle, inArch);
    float yw = wingTop(z);
    float yc = centreTop(z);
    float w = widthAt(z);
    // No tuck inside an arch: there the lowest point is the lip of the opening and stays at full
    // width.
    float inset = inArch ? 0.0f : style.tuck;
    float y1 = y0 + std::min(0.12f, (yw - y0) * 0.3f);
    // Keeps the side from folding over itself above an arch. With 8 cm of wing left and a bevel of
    // 0.11, yw - bevel would lie 3 cm below y0, so y2 becomes y0 + 0.029, just over y1 at y0 +
    // 0.024.
    float y2 = std::max(y1 + 0.005f, yw - bevel);
    float crown = 0.02f * halfW;
    // The inner points follow the bonnet even where the wings rise, which leaves the wings
    // standing as ridges on both sides.
    float ye = yw > yc + 0.02f ? yc + crown * 0.6f : std::min(yw, yc) + crown * 0.6f;
    std::vector<Vector3> r{{w - inset, y0, z},           {w, y1, z},
                           {w, y2, z},                   {w - bevel * 1.2f, yw, z},
                           {w * 0.45f, ye, z},           {0, yc + crown, z},
                           {-w * 0.45f, ye, z},          {-(w - bevel * 1.2f), yw, z},
                           {-w, y2, z},                  {-w, y1, z},
                           {-(w - inset), y0, z}};
    return r;
  }
};

// One cross-section of the hull. The axle matters only when inArch is set.
struct Section {
  float z;
  float axle;
  bool inArch;
};

std::vector<Section> sections(const Hull& h) {
  std::vector<Section> s;
  // The comparison is strict, so a section exactly on an arch edge does not count here; the edges
  // get their own sections further down.
  auto archOf = [&](float z, float& axle) {
    for (float a : {h.frontAxle, h.rearAxle})
      if (std::fabs(z - a) < h.R) {
        axle = a;
        return true;
      }
    return false;
  };
  std::vector<float> edges;
  for (float a : {h.frontAxle, h.rearAxle})
    for (float side : {-1.0f, 1.0f}) edges.push_back(a + side * h.R);
  // Sections lie at most 8 cm apart: a 4.2 m car gives 52.5, rounded up to 53 steps.
  const int steps = std::max(8, static_cast<int>(std::ceil(h.halfL * 2.0f / 0.08f)));
  for (int i = 0; i <= steps; ++i) {
    float z = -h.halfL + h.halfL * 2.0f * static_cast<float>(i) / static_cast<float>(steps);
    bool nearEdge = false;
    for (float e : edges) nearEdge = nearEdge || std::fabs(z - e) < 0.02f;
    // Regular sections within 2 cm of an arch edge would make slivers beside the edge's own pair.
    // The first and last are kept regardless, because they are the ends of the body.
    if (nearEdge && i > 0 && i < steps) continue;
    float axle = 0;
    bool in = archOf(z, axle);
    s.push_back({z, axle, in});
  }
  // Each arch edge: the arch's own section and, a hair outside, the sill's.
  for (float a : {h.frontAxle, h.rearAxle}) {
    // With an axle at 1.25 and R 0.41 this pair sits at 0.837 and 0.84, so the underside jumps up
    // to the wheel centre within 3 mm and the opening gets a crisp edge.
    s.push_back({a - h.R - 0.003f, a, false});
    s.push_back({a - h.R, a, true});
    s.push_back({a + h.R, a, true});
    s.push_back({a + h.R + 0.003f, a, false});
  }
  // The skinning joins neighbours in this order and takes the first ring as the tail and the last
  // as the nose.
  std::sort(s.begin(), s.end(), [](const Section& a, const Section& b) { return a.z < b.z; });
  // An arch reaching past a bumper has edge sections beyond the body; they must go, or the hull
  // would grow longer than the car.
  s.erase(std::remove_if(s.begin(), s.end(), [&](const Section& x) { return x.z < -h.halfL || x.z > h.halfL; }),
          s.end());
  return s;
}

// Corners moved toward their middle by margin, then out along the face.
std::vector<Vector3> inset(const std::vector<Vector3>& q, float margin, const Vector3& out) {
  Vector3 c;
  for (const Vector3& p : q) c += p;
  c /= static_cast<float>(q.size());
  std::vector<Vector3> r;
  for (const Vector3& p : q) {
    // The step is 1.4 times the margin because it runs along the diagonal: at a square corner that
    // moves both edges in by about the margin. Corners within two margins of the middle move only
    // 40% of the way, so a small pane shrinks but never turns inside out. The final 8 mm lifts it
    // clear of the paint behind.
    Vector3 d = c - p;
    float len = d.magnitude();
    r.push_back(p + (len > margin * 2.0f ? d * (margin * 1.4f / len) : d * 0.4f) + out * 0.008f);
  }
  return r;
}

// The corners may be wound either way, since the result is flipped to point away from inside. The
// first three must not lie on one line.
Vector3 faceNormal(const std::vector<Vector3>& q, const Vector3& inside) {
  Vector3 n = Vector3::cross(q[1] - q[0], q[2] - q[0]).normalized();
  Vector3 c;
  for (const Vector3& p : q) c += p;
  c /= static_cast<float>(q.size());
  return Vector3::dot(n, c - inside) < 0 ? -n : n;
}

void hull(FacetBuilder& f, const Hull& h) {
  std::vector<Section> secs = sections(h);
  std::vector<std::vector<Vector3>> rings;
  for (const Section& s : secs) rings.push_back(h.ring(s.z, s.axle, s.inArch));
  for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
    const auto& a = rings[k];
    const auto& c = rings[k + 1];
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Wrapping round to the first point closes the ring with the strip that forms the car's
      // floor.
      std::size_t j = (i + 1) % a.size();
      // Outward in the section's plane for a counter-clockwise ring.
      Vector3 e = a[j] - a[i];
      // The edge turned a quarter clockwise: on the right side it runs upwards, (0, 1), and gives
      // (1, 0), to the right.
      Vector3 out{e.y, -e.x, 0};
      // Two points that coincide give no direction, so down stands in for it.
      if (out.sqrMagnitude() < 1e-10f) out = {0, -1, 0};
      Vector3 mid = (a[i] + a[j] + c[i] + c[j]) * 0.25f;
      // The reference point lies 20 cm behind this very patch. One point for the whole hull would
      // not do, as the raised wings and arches make its section non-convex.
      f.poly({a[i], a[j], c[j], c[i]}, kDetailPaint, mid - out.normalized() * 0.2f);
    }
  }
  const auto& back = rings.front();
  const auto& front = rings.back();
  Vector3 bc, fc;
  for (const Vector3& p : back) bc += p;
  for (const Vector3& p : front) fc += p;
  bc /= static_cast<float>(back.size());
  fc /= static_cast<float>(front.size());
  f.poly(back, kDetailPaint, bc + Vector3(0, 0, 0.2f));
  f.poly(front, kDetailPaint, fc - Vector3(0, 0, 0.2f));
}

void glasshouse(FacetBuilder& f, const Hull& h) {
  const CarBodyData& b = h.o.car->body;
  // topDetails, roofFront and roofBack clamp the cabin length in the same way; a change to one
  // must be made in all, or roof and bed part from the cabin.
  float cabinHalf = std::clamp(b.cabinLength, 0.4f, b.length * 0.8f) * 0.5f;
  float cz = b.cabinOffset;
  float zf = std::min(cz + cabinHalf, h.halfL - 0.1f), zb = std::max(cz - cabinHalf, -h.halfL + 0.05f);
  // The base is sunk 1 cm into the hull so that no gap shows along the join.
  float yf = h.centreTop(zf) - 0.01f, yb = h.centreTop(zb) - 0.01f;
  // Where the wings stand more than 3 cm above the bonnet at either end of the cabin, its base
  // narrows from 84% to 74% of the hull's width to make room for them.
  bool lowWings = h.wingTop(zf) > h.centreTop(zf) + 0.03f || h.wingTop(zb) > h.centreTop(zb) + 0.03f;
  float bw = h.halfW * (lowWings ? 0.74f : 0.84f);
  float rw = h.o.roofHalfWidth();
  float ry = h.o.roofY();
  float rf = h.o.roofFront(), rb = h.o.roofBack();
  Vector3 bfl{-bw, yf, zf}, bfr{bw, yf, zf}, bbl{-bw, yb, zb}, bbr{bw, yb, zb};
  Vector3 rfl{-rw, ry, rf}, rfr{rw, ry, rf}, rbl{-rw, ry, rb}, rbr{rw, ry, rb};
  // The cabin is convex, so this single point is behind each of its faces.
  Vector3 inside{0, (yf + ry) * 0.5f, (zf + zb) * 0.5f};
  // A painted frame: the roof with a slight crown, and the pillars round the glass.
  Vector3 ridgeF{0, ry + 0.025f, rf - 0.02f}, ridgeB{0, ry + 0.025f, rb + 0.02f};
  f.poly({rfl, ridgeF, ridgeB, rbl}, kDetailPaint, inside);
  f.poly({rfr, ridgeF, ridgeB, rbr}, kDetailPaint, inside);
  f.poly({rfl, rfr, ridgeF}, kDetailPaint, inside);
  f.poly({rbl, rbr, ridgeB}, kDetailPaint, inside);
  std::vector<std::vector<Vector3>> faces{{bfl, bfr, rfr, rfl}, {bbl, bbr, rbr, rbl}};
  for (const auto& q : faces) {
    // The full painted quad goes in first and the smaller pane floats 8 mm in front of it; the
    // paint left showing round the pane forms the pillars.
    f.poly(q, kDetailPaint, inside);
    f.poly(inset(q, 0.055f, faceNormal(q, inside)), kDetailGlass, inside);
  }
  for (float side : {-1.0f, 1.0f}) {
    Vector3 b0{side * bw, yf, zf}, b1{side * bw, yb, zb}, r0{side * rw, ry, rf}, r1{side * rw, ry, rb};
    std::vector<Vector3> q{b0, b1, r1, r0};
    f.poly(q, kDetailPaint, inside);
    Vector3 n = faceNormal(q, inside);
    // Two panes either side of the middle pillar.
    Vector3 bm = (b0 + b1) * 0.5f, rm = (r0 + r1) * 0.5f;
    f.poly(inset({b0, bm, rm, r0}, 0.05f, n), kDetailGlass, inside);
    f.poly(inset({bm, b1, r1, rm}, 0.05f, n), kDetailGlass, inside);
  }
  // Mirrors at the foot of the windscreen.
  for (float side : {-1.0f, 1.0f}) {
    f.box({side * (bw + 0.1f), yf + 0.12f, zf - 0.18f}, {0.16f, 0.09f, 0.1f}, kDetailPaint);
    // The mirror glass lies on the rear face of its housing, which ends at zf - 0.23.
    f.box({side * (bw + 0.1f), yf + 0.12f, zf - 0.235f}, {0.12f, 0.06f, 0.01f}, kDetailChrome);
  }
  if (h.style.rallyKit) f.box({0, ry + 0.05f, (rf + rb) * 0.5f + 0.1f}, {0.3f, 0.06f, 0.3f}, kDetailTrim);
}

void frontEnd(FacetBuilder& f, const Hull& h) {
  float z = h.halfL;
  float lo = h.bottomAt(z, 0, false), hi = h.centreTop(z);
  float w = h.widthAt(z);
  // Lamps and grille scale with the height of the nose. A default sedan has lo 0.2 and hi 0.521,
  // so the lamps are 0.09 high and centred at about 0.436.
  float span = hi - lo;
  float lampH = std::clamp(span * 0.28f, 0.06f, 0.11f);
  float lampY = hi - lampH * 0.5f - 0.04f;
  float lampX = w - 0.26f;
  int bumper = h.style.chromeBumpers ? kDetailChrome : kDetailTrim;
  for (float side : {-1.0f, 1.0f}) {
    f.box({side * lampX, lampY, z + 0.012f}, {0.34f, lampH + 0.04f, 0.04f}, kDetailTrim);
    // Ends at z + 0.045 against the surround's z + 0.032, so the lamp stands 13 mm proud of it.
    f.box({side * lampX, lampY, z + 0.03f}, {0.3f, lampH, 0.03f}, kDetailHeadlights);
  }
  float grilleH = std::max(0.06f, span * 0.32f);
  // The width leaves 5 cm between the grille and each lamp surround, unless the 0.3 minimum
  // applies on a narrow nose.
  f.box({0, lo + span * 0.36f, z + 0.015f}, {std::max(0.3f, 2 * (lampX - 0.22f)), grilleH, 0.04f}, kDetailTrim);
  f.box({0, lo + 0.06f, z + 0.03f}, {w * 1.94f, 0.12f, 0.1f}, bumper);
  if (h.style.rallyKit)
    for (float side : {-1.0f, 1.0f}) {
      f.box({side * 0.32f, lo + 0.2f, z + 0.07f}, {0.16f, 0.16f, 0.06f}, kDetailTrim);
      f.box({side * 0.32f, lo + 0.2f, z + 0.1f}, {0.12f, 0.12f, 0.02f}, kDetailHeadlights);
    }
}

void rearEnd(FacetBuilder& f, const Hull& h) {
  float z = -h.halfL;
  float lo = h.bottomAt(z, 0, false), hi = h.centreTop(z);
  float w = h.widthAt(z);
  float span = hi - lo;
  float lampH = std::clamp(span * 0.25f, 0.07f, 0.12f);
  float lampY = hi - lampH * 0.5f - 0.05f;
  int bumper = h.style.chromeBumpers ? kDetailChrome : kDetailTrim;
  if (h.style.lampBar) {
    f.box({0, lampY, z - 0.012f}, {2 * (w - 0.06f), lampH + 0.03f, 0.04f}, kDetailTrim);
    // The bar ends 5 mm short of the corner lamps below, so the two never share a surface where
    // they overlap.
    f.box({0, lampY, z - 0.03f}, {2 * (w - 0.1f), lampH * 0.7f, 0.03f}, kDetailTailLamps);
  }
  for (float side : {-1.0f, 1.0f}) {
    float x = side * (w - 0.24f);
    f.box({x, lampY, z - 0.012f}, {0.4f, lampH + 0.04f, 0.04f}, kDetailTrim);
    f.box({x, lampY, z - 0.035f}, {0.36f, lampH, 0.03f}, kDetailTailLamps);
  }
  // The plate, the bumper and the dark diffuser between the rear tyres.
  f.box({0, lo + span * 0.45f, z - 0.02f}, {0.42f, 0.12f, 0.02f}, kDetailChrome);
  f.box({0, lo + 0.05f, z - 0.04f}, {w * 1.96f, 0.11f, 0.1f}, bumper);
  float inner = h.o.car->wheels.track * 0.5f - h.o.car->wheels.width * 0.5f - 0.06f;
  // The diffuser fills the opening under the raised tail, from 4 cm above the sill up to the
  // tail's lower edge. It is left out when less than 2 cm high or when the tyres leave too little
  // room between them.
  float dTop = lo, dBottom = h.sill + 0.04f;
  if (dTop > dBottom + 0.02f && inner > 0.2f) {
    float zEnd = h.rearAxle - h.R * 0.5f;
    f.box({0, (dTop + dBottom) * 0.5f, (z + zEnd) * 0.5f}, {inner * 2.0f, dTop - dBottom, zEnd - z}, kDetailTrim);
  }
  int pipes = h.style.chromeBumpers || h.style.lampBar ? 2 : 1;
  for (int i = 0; i < pipes; ++i) {
    // A single pipe sits on the right; a pair is placed symmetrically.
    float x = pipes == 2 ? (i == 0 ? -0.38f : 0.38f) : 0.42f;
    f.box({x, std::max(h.sill + 0.08f, lo - 0.02f), z - 0.06f}, {0.1f, 0.08f, 0.2f}, kDetailChrome);
  }
}

void sides(FacetBuilder& f, const Hull& h) {
  // A dark sill strip between the arches grounds the car on any road.
  float z0 = h.rearAxle + h.R + 0.01f, z1 = h.frontAxle - h.R - 0.01f;
  // Left out when the arches come within 20 cm of each other. The strip covers the tucked-in part
  // of the side and stands 1 cm proud of the hull.
  if (z1 > z0 + 0.2f)
    for (float side : {-1.0f, 1.0f})
      f.box({side * (h.halfW - h.style.tuck * 0.5f), h.sill + 0.05f, (z0 + z1) * 0.5f},
            {h.style.tuck + 0.02f, 0.1f, z1 - z0}, kDetailTrim);
  // Door handles.
  const CarBodyData& b = h.o.car->body;
  for (float side : {-1.0f, 1.0f})
    f.box({side * (h.halfW + 0.005f), h.top - 0.12f, b.cabinOffset + 0.05f}, {0.02f, 0.035f, 0.14f},
          kDetailChrome);
  if (h.style.sideIntakes) {
    // The intake is 40 cm long, so it begins 10 cm ahead of the rear arch.
    float z = h.rearAxle + h.R + 0.3f;
    for (float side : {-1.0f, 1.0f})
      f.box({side * (h.halfW + 0.004f), h.sill + (h.top - h.sill) * 0.5f, z}, {0.02f, (h.top - h.sill) * 0.35f, 0.4f},
            kDetailTrim);
  }
  // Plates 4 cm behind each arch, slightly wider than the tyre and hanging 4 cm below the sill.
  if (h.style.rallyKit)
    for (float axle : {h.frontAxle, h.rearAxle})
      for (float side : {-1.0f, 1.0f})
        f.box({side * (h.o.car->wheels.track * 0.5f), h.sill + 0.08f, axle - h.R - 0.04f},
              {h.o.car->wheels.width + 0.04f, 0.24f, 0.02f}, kDetailTrim);
}

void topDetails(FacetBuilder& f, const Hull& h) {
  const CarBodyData& b = h.o.car->body;
  float cabinHalf = std::clamp(b.cabinLength, 0.4f, b.length * 0.8f) * 0.5f;
  float zf = b.cabinOffset + cabinHalf;
  // Halfway between the foot of the windscreen and the nose: (0.8 + 2.1) / 2 = 1.45 with the
  // defaults.
  float bonnetMid = (zf + h.halfL) * 0.5f;
  if (h.style.bonnetScoop) {
    // The scoop's base ends up 1 cm below the bonnet so it does not float. Its wedge is tallest
    // towards the cabin, where the dark box covers the rear face.
    float y = h.centreTop(bonnetMid) + 0.02f;
    std::vector<Vector3> side{{-0.28f, y - 0.03f, bonnetMid - 0.3f},
                              {-0.28f, y + 0.1f, bonnetMid - 0.3f},
                              {-0.24f, y - 0.03f, bonnetMid + 0.35f}};
    f.prism(side, {0.56f, 0, 0}, kDetailPaint);
    f.box({0, y + 0.04f, bonnetMid - 0.31f}, {0.44f, 0.08f, 0.02f}, kDetailTrim);
  }
  if (h.style.rallyKit) f.box({0, h.centreTop(bonnetMid) + 0.01f, bonnetMid}, {0.5f, 0.03f, 0.22f}, kDetailTrim);
  if (h.style.engineSlats) {
    float zb = b.cabinOffset - cabinHalf;
    for (int i = 0; i < 3; ++i) {
      // Slats lie 15, 31 and 47 cm behind the cabin; the row stops early where the next would come
      // within 20 cm of the tail.
      float z = zb - 0.15f - 0.16f * static_cast<float>(i);
      if (z < -h.halfL + 0.2f) break;
      f.box({0, h.centreTop(z) + 0.012f, z}, {h.halfW * 0.9f, 0.025f, 0.07f}, kDetailTrim);
    }
  }
  if (h.style.bedWalls && b.openBed) {
    float bedFront = b.cabinOffset - cabinHalf - 0.04f;
    float bedBack = -h.halfL + 0.02f;
    // A bed of 30 cm or less gets no walls at all.
    if (bedFront > bedBack + 0.3f) {
      float len = bedFront - bedBack, mid = (bedFront + bedBack) * 0.5f;
      float wall = 0.3f;
      f.box({0, h.top + 0.005f, mid}, {h.halfW * 1.8f, 0.02f, len}, kDetailTrim);
      // The outer faces are flush with the hull. The end walls are 20 cm narrower than the body,
      // so they fit exactly between these two.
      for (float side : {-1.0f, 1.0f})
        f.box({side * (h.halfW - 0.05f), h.top + wall * 0.5f, mid}, {0.1f, wall, len}, kDetailPaint);
      f.box({0, h.top + wall * 0.5f, bedBack + 0.04f}, {h.halfW * 2 - 0.2f, wall, 0.08f}, kDetailPaint);
      f.box({0, h.top + wall * 0.5f, bedFront - 0.04f}, {h.halfW * 2 - 0.2f, wall, 0.08f}, kDetailPaint);
      for (float side : {-1.0f, 1.0f})
        f.box({side * (h.halfW - 0.05f), h.top + wall + 0.015f, mid}, {0.12f, 0.03f, len}, kDetailChrome);
    }
  }
}

}  // namespace

float CarOutline::halfLength() const { return car->body.length * 0.5f; }
float CarOutline::halfWidth() const { return car->body.width * 0.5f; }
float CarOutline::frontAxle() const { return car->wheels.axleOffset + car->wheels.wheelbase * 0.5f; }
float CarOutline::rearAxle() const { return car->wheels.axleOffset - car->wheels.wheelbase * 0.5f; }
// Leaves 7 cm of air round the tyre: a radius of 0.34 gives 0.41.
float CarOutline::archRadius() const { return car->wheels.radius + 0.07f; }

float CarOutline::topAt(float z) const {
  const CarBodyData& b = car->body;
  Style s = styleOf(b.style);
  float halfL = halfLength();
  float top = b.groundClearance + b.hullHeight;
  // The limits of 45% and 40% of the length keep the two slopes from meeting, and the 5 cm minimum
  // keeps the divisions below away from zero.
  float nose = std::clamp(b.noseLength, 0.05f, b.length * 0.45f);
  float tail = std::clamp(b.tailLength, 0.05f, b.length * 0.4f);
  if (z > halfL - nose) {
    // Squaring t makes the slope leave the flat bonnet without a crease. For a default sedan it
    // starts at z 1.2 with height 0.8, passes 0.73 at 1.65 and ends at 0.521 at the bumper.
    float t = (z - (halfL - nose)) / nose;
    return top - b.hullHeight * s.noseDrop * t * t;
  }
  if (z < -halfL + tail) {
    float t = ((-halfL + tail) - z) / tail;
    return top - b.hullHeight * s.tailDrop * t * t;
  }
  return top;
}

float CarOutline::roofY() const {
  const CarBodyData& b = car->body;
  return b.groundClearance + b.hullHeight + b.cabinHeight;
}

float CarOutline::roofFront() const {
  const CarBodyData& b = car->body;
  float cabinHalf = std::clamp(b.cabinLength, 0.4f, b.length * 0.8f) * 0.5f;
  float roofHalf = cabinHalf * std::clamp(b.roofTaper, 0.2f, 1.0f);
  // The last term shifts the roof back by a quarter of the taper, which rakes the windscreen more
  // than the rear window. With the defaults the roof runs from 0.425 to -0.975 over a base from
  // 0.8 to -1.2.
  return b.cabinOffset + roofHalf - (cabinHalf - roofHalf) * 0.25f;
}

float CarOutline::roofBack() const {
  const CarBodyData& b = car->body;
  float cabinHalf = std::clamp(b.cabinLength, 0.4f, b.length * 0.8f) * 0.5f;
  float roofHalf = cabinHalf * std::clamp(b.roofTaper, 0.2f, 1.0f);
  return b.cabinOffset - roofHalf - (cabinHalf - roofHalf) * 0.25f;
}

float CarOutline::roofHalfWidth() const { return halfWidth() * 0.68f; }

CarOutline carOutline(const CarData& car, float wheelY) {
  CarOutline o;
  // Only the address is kept, so the car must outlive the outline and must not be a temporary.
  o.car = &car;
  o.wheelY = wheelY;
  return o;
}

std::shared_ptr<engine::Mesh> makeCarDetailMesh(const CarOutline& outline) {
  FacetBuilder f(kDetailPartCount);
  // The building steps only read h and add faces to f; none depends on what another has added.
  Hull h(outline);
  hull(f, h);
  glasshouse(f, h);
  frontEnd(f, h);
  rearEnd(f, h);
  sides(f, h);
  topDetails(f, h);
  return f.build("Car Detailed Body");
}

}  // namespace content
