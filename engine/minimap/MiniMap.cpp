/*
 * Turns world positions into positions on a round map and paints them. placeIcon and
 * eachVisibleSegment subtract the world point from centre(), scale it by the map's size over
 * viewSize_ and drop or clip what lies outside the circle. paint then takes these canvas units to
 * screen pixels through the rectangle's transform, while onPointerClick brings the pointer back
 * into the same units and tests it against the same placements, so clicks match what is drawn.
 * Enabled maps sit in a shared list whose last entry is the active one.
 */
#include "engine/minimap/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/minimap/MapEntity.h"
#include "engine/minimap/PlayerMarker.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

std::vector<MiniMap*>& maps() {
  static std::vector<MiniMap*> list;
  return list;
}

constexpr Color kBorder{1, 1, 1, 0.85f};
constexpr Color kLabel{1, 1, 1, 0.95f};

// An arrow pointing up, turned clockwise by deg, as three triangles' corners.
void arrow(UiPainter& p, Vector2 c, float size, float deg, const Color& color) {
  // Positive angles turn counter-clockwise in this y-up formula, hence the minus sign. With deg 90
  // the tip moves from (0, h) to (h, 0), pointing right, just as a heading of 90 degrees faces
  // world +X.
  const float a = -deg * math::kDeg2Rad;  // clockwise on screen
  const float cs = std::cos(a), sn = std::sin(a);
  auto at = [&](float x, float y) { return Vector2{c.x + x * cs - y * sn, c.y + x * sn + y * cs}; };
  const float h = size * 0.5f;
  const Vector2 tip = at(0, h), left = at(-h * 0.8f, -h), right = at(h * 0.8f, -h), notch = at(0, -h * 0.45f);
  // Six corners, two triangles sharing the edge from tip to notch; the notch lies above the two
  // rear corners and gives the arrow its tail cut.
  const Vector2 tri[6] = {tip, left, notch, tip, notch, right};
  p.triangles(tri, nullptr, 6, color);
}

// The part of segment a-b inside the circle of this radius round the origin.
bool clipToCircle(Vector2& a, Vector2& b, float radius) {
  // Solves |a + d * t| = radius as a quadratic in t and keeps the part between 0 and 1. With
  // radius 5, a (-10, 3) and b (10, 3), t0 is 0.3 and t1 is 0.7, so the piece runs from (-4, 3) to
  // (4, 3). When it returns false, a and b are untouched.
  const Vector2 d = b - a;
  const float qa = Vector2::dot(d, d);
  const float qb = 2.0f * Vector2::dot(a, d);
  const float qc = Vector2::dot(a, a) - radius * radius;
  // Both ends coincide, so there is no direction to solve for: the point counts if it lies inside.
  if (qa <= 0) return qc <= 0;
  const float disc = qb * qb - 4.0f * qa * qc;
  if (disc <= 0) return false;
  const float root = std::sqrt(disc);
  const float t0 = std::max(0.0f, (-qb - root) / (2.0f * qa));
  const float t1 = std::min(1.0f, (-qb + root) / (2.0f * qa));
  // The line meets the circle, but only before a or beyond b.
  if (t0 >= t1) return false;
  const Vector2 from = a + d * t0, to = a + d * t1;
  a = from;
  b = to;
  return true;
}

// A band of this width along a-b.
void stroke(UiPainter& p, Vector2 a, Vector2 b, float width, const Color& color) {
  const Vector2 d = b - a;
  const float len = d.magnitude();
  if (len <= 0) return;
  // Half the width, at right angles to the line; the length test above keeps this from dividing by
  // zero.
  const Vector2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
  const Vector2 tri[6] = {a - n, a + n, b + n, a - n, b + n, b - n};
  p.triangles(tri, nullptr, 6, color);
}

}  // namespace

MiniMap::MiniMap() {
  setName("MiniMap");
  setColor({0.05f, 0.07f, 0.10f, 0.75f});
}

MiniMap* MiniMap::active() { return maps().empty() ? nullptr : maps().back(); }

MiniMap* MiniMap::create(Transform& parent, float size) {
  GameObject* g = createUiObject("MiniMap", &parent);
  auto* rt = g->getComponent<RectTransform>();
  rt->setAnchors({1, 1}, {1, 1});
  // Anchor and pivot both sit in the top-right corner, so the negative offset moves the map
  // inwards.
  rt->setPivot({1, 1});
  rt->setSizeDelta({size, size});
  rt->setAnchoredPosition({-16, -16});
  return g->addComponent<MiniMap>();
}

Transform* MiniMap::target() const {
  GameObject* g = target_.get();
  return g ? &g->transform() : nullptr;
}

void MiniMap::setTarget(Transform* t) { target_ = t ? &t->gameObject() : nullptr; }

Vector3 MiniMap::centre() const {
  if (Transform* t = target()) return t->position();
  if (PlayerMarker* m = PlayerMarker::current()) return m->transform().position();
  return {};
}

MapIconPlacement MiniMap::placeIcon(const MapEntity& entity) const {
  MapIconPlacement out;
  Transform* t = entity.target();
  if (!t || !entity.readyToShow()) return out;
  const Rect r = rectTransform().rect();
  const float radius = std::min(r.width, r.height) * 0.5f;
  // At the default view of 300 m, a map 220 units wide has radius 110 and about 0.733 units per
  // metre; a target 30 m to the east lands 22 units right of the centre.
  const float unitsPerMetre = 2.0f * radius / viewSize_;
  const Vector3 c = centre(), p = t->position();
  const Vector2 offset{(p.x - c.x) * unitsPerMetre, (p.z - c.z) * unitsPerMetre};
  out.rotationDeg = entity.rotateWithTarget() ? t->eulerAngles().y : 0.0f;
  if (offset.magnitude() <= radius) {
    out.visible = true;
    out.position = offset;
    out.size = entity.size();
  } else if (entity.clampToEdge()) {
    out.visible = true;
    out.atEdge = true;
    out.size = entity.offScreenSize();
    // Pulled in by half the icon's size so it stays whole inside the rim: radius 110 and size 8
    // put it 106 units out.
    out.position = offset.normalized() * std::max(0.0f, radius - out.size * 0.5f);
  }
  return out;
}

namespace {

// Each segment of the map's outline inside its circle, in map units, as it is
// clipped (painting needs no list of them).
template <class F>
void eachVisibleSegment(const MiniMap& map, F&& f) {
  const std::vector<Vector2>& outline = map.outline();
  const std::size_t n = outline.size();
  if (n < 2) return;
  const Rect r = map.rectTransform().rect();
  const float radius = std::min(r.width, r.height) * 0.5f;
  const float unitsPerMetre = 2.0f * radius / map.viewSize();
  const Vector3 c = map.centre();
  auto toMap = [&](Vector2 p) { return Vector2{(p.x - c.x) * unitsPerMetre, (p.y - c.z) * unitsPerMetre}; };
  for (std::size_t i = 0; i < n; ++i) {
    // The modulo joins the last point back to the first. An outline point's y holds world z, so it
    // is measured against c.z.
    Vector2 a = toMap(outline[i]), b = toMap(outline[(i + 1) % n]);
    if (clipToCircle(a, b, radius)) f(MapLineSegment{a, b});
  }
}

}  // namespace

std::vector<MapLineSegment> MiniMap::visibleOutline() const {
  std::vector<MapLineSegment> out;
  eachVisibleSegment(*this, [&](const MapLineSegment& s) { out.push_back(s); });
  return out;
}

void MiniMap::paint(UiPainter& painter) const {
  const RectTransform& rt = rectTransform();
  const Transform& tr = rt.transform();
  const Rect r = rt.rect();
  // Sizes are scaled by x alone, so the map expects a uniform scale.
  const float pxPerUnit = tr.lossyScale().x;
  auto toScreen = [&](Vector2 local) {
    // Local map positions start at the rectangle's centre, which need not be its pivot.
    Vector3 w = tr.transformPoint(Vector3(r.center().x + local.x, r.center().y + local.y, 0));
    return Vector2{w.x, w.y};
  };
  const Vector2 centre = toScreen({0, 0});
  const float radius = std::min(r.width, r.height) * 0.5f * pxPerUnit;
  painter.circle(centre, radius, drawColor());
  painter.circleOutline(centre, radius, kBorder.withAlpha(kBorder.a * drawColor().a), 2.0f * pxPerUnit);
  const Color line = outlineColor_.withAlpha(outlineColor_.a * drawColor().a);
  eachVisibleSegment(*this, [&](const MapLineSegment& s) {
    stroke(painter, toScreen(s.from), toScreen(s.to), outlineWidth_ * pxPerUnit, line);
  });
  painter.text("N", {centre.x - 5.0f * pxPerUnit, centre.y + radius - 2.0f * pxPerUnit}, 14.0f * pxPerUnit,
               true, kLabel);

  // Entities enabled later are drawn over earlier ones.
  for (const MapEntity* e : MapEntity::all()) {
    MapIconPlacement pl = placeIcon(*e);
    if (!pl.visible) continue;
    const Vector2 at = toScreen(pl.position);
    const float size = pl.size * pxPerUnit;
    if (e->rotateWithTarget())
      arrow(painter, at, size * 1.4f, pl.rotationDeg, e->color());
    else
      painter.circle(at, size * 0.5f, e->color());
    if (showLabels_ && !pl.atEdge && !e->label().empty())
      painter.text(e->label(), {at.x + size * 0.7f, at.y + 6.0f * pxPerUnit}, 11.0f * pxPerUnit, false, kLabel);
  }

  // The player on top of everything.
  if (PlayerMarker* m = PlayerMarker::current()) {
    const Vector3 c = this->centre(), p = m->transform().position();
    const float unitsPerMetre = std::min(r.width, r.height) / viewSize_;
    Vector2 offset{(p.x - c.x) * unitsPerMetre, (p.z - c.z) * unitsPerMetre};
    // With its own target the map may leave the player outside, so the marker is held at the rim
    // instead of being hidden.
    const float lim = std::min(r.width, r.height) * 0.5f - m->size() * 0.5f;
    if (offset.magnitude() > lim) offset = offset.normalized() * lim;
    const Vector2 at = toScreen(offset);
    const float size = m->size() * pxPerUnit;
    // The larger dark arrow goes first and remains visible as a border around the coloured one.
    arrow(painter, at, size * 1.25f, m->transform().eulerAngles().y, Color::black().withAlpha(0.6f));
    arrow(painter, at, size, m->transform().eulerAngles().y, m->color());
  }
}

void MiniMap::onPointerClick(PointerEventData& e) {
  const RectTransform& rt = rectTransform();
  Vector2 local;
  if (!RectTransformUtility::screenPointToLocalPointInRectangle(rt, e.position, e.pressEventCamera, local))
    return;
  // placeIcon measures from the rectangle's centre, so the pointer is moved to that origin before
  // distances are compared.
  const Vector2 fromCentre = local - rt.rect().center();
  MapEntity* best = nullptr;
  float bestDist = math::kInfinity;
  for (MapEntity* entity : MapEntity::all()) {
    if (!entity->interactable()) continue;
    MapIconPlacement pl = placeIcon(*entity);
    if (!pl.visible) continue;
    const float d = (fromCentre - pl.position).magnitude();
    // Four units of slack make small icons easier to hit: one of size 10 reacts up to 9 units from
    // its centre. The nearest icon wins, and on a tie the one enabled first.
    if (d <= pl.size * 0.5f + 4.0f && d < bestDist) {
      best = entity;
      bestDist = d;
    }
  }
  // Invoked after the loop because a handler may enable or disable entities, which changes the
  // list being walked.
  if (best) best->onClick.invoke();
}

void MiniMap::onEnable() {
  std::erase(maps(), this);
  maps().push_back(this);
}

void MiniMap::onDisable() { std::erase(maps(), this); }

}  // namespace engine
