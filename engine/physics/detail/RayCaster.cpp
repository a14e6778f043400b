/*
 * Tests one ray segment against the objects a Bullet broadphase offers and records which colliders
 * it meets, where and with what surface normal. The constructor sets up the ray, run hands it to
 * the broadphase, and process then gets each candidate, passing its hits to consider. Boxes,
 * spheres and capsules are solved in closed form by rayConvex in the shape's own frame, while
 * shapes that are neither compound nor convex go through Bullet's own ray test. Hit distances are
 * fractions of the segment, 0 at its start and 1 at its end, so results from all these routes
 * compare directly.
 */
#include "engine/physics/detail/RayCaster.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Compared both with single direction components and with squared lengths; below it the ray counts
// as parallel to a slab or as having no length.
constexpr float kTiny = 1e-12f;

// Intersects the three slabs of a box centred at the origin: the ray is inside from the latest
// entry to the earliest exit. With h.x = 1, p = (-3, 0, 0) and d = (4, 0, 0), x gives t1 = 0.5 and
// t2 = 1, so t = 0.5 and n = (-1, 0, 0).
bool rayBox(const btVector3& h, const btVector3& p, const btVector3& d, float& t, btVector3& n) {
  // A start strictly inside is a miss; one exactly on a face can still hit at 0.
  if (std::fabs(p.x()) < h.x() && std::fabs(p.y()) < h.y() && std::fabs(p.z()) < h.z())
    return false;
  float enter = -1e30f, leave = 1e30f;
  int axis = -1;
  float sign = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kTiny) {
      if (std::fabs(p[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - p[i]) / d[i];
    float t2 = (h[i] - p[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = i;
      sign = d[i] > 0 ? -1.0f : 1.0f;
    }
    leave = std::min(leave, t2);
  }
  // The axis stays -1 when no component of d is usable, as with a zero-length ray.
  if (axis < 0 || enter > leave || enter < 0 || enter > 1) return false;
  t = enter;
  n.setZero();
  n[axis] = sign;
  return true;
}

// Nearest entry of the ray into a sphere at c; false when missing.
bool raySphere(const btVector3& c, float r, const btVector3& p, const btVector3& d, float& t) {
  const btVector3 m = p - c;
  const float a = d.dot(d);
  if (a < kTiny) return false;
  const float b = m.dot(d);
  const float cc = m.dot(m) - r * r;
  const float disc = b * b - a * cc;
  if (disc < 0) return false;
  // Takes the nearer root only, so a start inside the sphere yields a negative t and a miss.
  t = (-b - std::sqrt(disc)) / a;
  return t >= 0 && t <= 1;
}

// The capsule is centred at the origin along the given axis; half is the half length of its
// straight part, without the caps.
bool rayCapsule(int axis, float half, float r, const btVector3& p, const btVector3& d, float& t,
                btVector3& n) {
  btVector3 onAxis(0, 0, 0);
  onAxis[axis] = std::clamp(p[axis], -half, half);
  if ((p - onAxis).length2() < r * r) return false;
  bool found = false;
  // Beyond the valid range of 0 to 1, so the first accepted hit replaces it.
  float best = 2;
  // The side.
  btVector3 pp = p, dd = d;
  // Dropping the axis component reduces the side to a circle test. A ray along the axis leaves
  // nothing to solve and can meet only the ends.
  pp[axis] = 0;
  dd[axis] = 0;
  const float a = dd.dot(dd);
  if (a > kTiny) {
    const float b = pp.dot(dd), c = pp.dot(pp) - r * r;
    const float disc = b * b - a * c;
    if (disc >= 0) {
      const float ts = (-b - std::sqrt(disc)) / a;
      const float along = p[axis] + ts * d[axis];
      if (ts >= 0 && ts <= 1 && std::fabs(along) <= half) {
        best = ts;
        n = (pp + dd * ts) / r;
        found = true;
      }
    }
  }
  // The ends.
  for (float end : {-half, half}) {
    btVector3 c(0, 0, 0);
    c[axis] = end;
    float ts;
    if (!raySphere(c, r, p, d, ts) || ts >= best) continue;
    const btVector3 q = p + d * ts;
    // Drops hits on the half of the end sphere that lies within the capsule. With half = 0 both
    // spheres coincide and the whole surface counts.
    if ((q[axis] - end) * (end < 0 ? -1.0f : 1.0f) < 0 && half > 0) continue;
    best = ts;
    n = (q - c) / r;
    found = true;
  }
  if (found) t = best;
  return found;
}

// Keeps the closest mesh hit: returning the fraction makes Bullet ignore farther triangles. The
// normal ends up in world space either way.
struct MeshClosest : btCollisionWorld::RayResultCallback {
  btVector3 normal{0, 1, 0};
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool worldNormal) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = worldNormal ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

// Writes fraction and normal only on a hit. The pose is rigid, so the fraction found in local
// space holds in world space and just the normal needs rotating back.
bool rayConvex(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
               const btVector3& to, float& fraction, btVector3& normal) {
  const btTransform inv = pose.inverse();
  const btVector3 p = inv * from;
  const btVector3 d = inv * to - p;
  btVector3 n(0, 1, 0);
  float t = 0;
  bool hit = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = rayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), p, d, t, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape&>(shape).getRadius();
      if (p.length2() < r * r) return false;
      hit = raySphere(btVector3(0, 0, 0), r, p, d, t);
      if (hit) n = (p + d * t) / r;
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto& c = static_cast<const btCapsuleShape&>(shape);
      hit = rayCapsule(c.getUpAxis(), c.getHalfHeight(), c.getRadius(), p, d, t, n);
      break;
    }
    default:
      return false;
  }
  if (!hit) return false;
  fraction = t;
  normal = (pose.getBasis() * n).normalized();
  return true;
}

RayCaster::RayCaster(const btVector3& from, const btVector3& to, bool all)
    : from_(from), to_(to), all_(all) {
  btVector3 dir = to - from;
  const float len = dir.length();
  dir = len > 0 ? dir / len : btVector3(0, -1, 0);
  for (int i = 0; i < 3; ++i) {
    // The broadphase's box test multiplies by these inverses, so a zero component needs a large
    // finite value instead of a division by zero.
    m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1.0f / dir[i];
    m_signs[i] = m_rayDirectionInverse[i] < 0;
  }
  // The direction above is normalized, so the broadphase limit is the length in world units, not a
  // fraction.
  m_lambda_max = len;
}

void RayCaster::run(btBroadphaseInterface& broadphase) { broadphase.rayTest(from_, to_, *this); }

// Without all_, one nearest record survives, and on a tie the earlier one stays. With all_, each
// collider has one record holding its nearest hit, in order of discovery rather than distance.
void RayCaster::consider(float t, Collider* c, const btVector3& n, const btCollisionObject* o) {
  if (!c || !wantCollider(*c)) return;
  if (!all_) {
    if (!best_.collider || t < best_.fraction) best_ = {t, c, n, o};
    return;
  }
  for (RayHitRecord& h : hits_)
    if (h.collider == c) {
      if (t < h.fraction) h = {t, c, n, o};
      return;
    }
  hits_.push_back({t, c, n, o});
}

// Returns true even for skipped objects, so no result asks for the search to end early.
bool RayCaster::process(const btBroadphaseProxy* proxy) {
  auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
  if (!o || !wantObject(*o)) return true;
  const btCollisionShape* shape = o->getCollisionShape();
  const btTransform& pose = o->getWorldTransform();
  float t;
  btVector3 n;
  if (shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      const btCollisionShape* child = compound->getChildShape(i);
      // Each child's user pointer names its collider, which lets one body's compound report
      // several colliders.
      if (rayConvex(*child, pose * compound->getChildTransform(i), from_, to_, t, n))
        consider(t, static_cast<Collider*>(child->getUserPointer()), n, o);
    }
  } else if (shape->isConvex()) {
    if (rayConvex(*shape, pose, from_, to_, t, n))
      consider(t, static_cast<Collider*>(shape->getUserPointer()), n, o);
  } else {
    MeshClosest mesh;
    btTransform a(btQuaternion::getIdentity(), from_), b(btQuaternion::getIdentity(), to_);
    btCollisionWorld::rayTestSingle(a, b, o, shape, pose, mesh);
    if (mesh.hasHit())
      consider(mesh.m_closestHitFraction, static_cast<Collider*>(shape->getUserPointer()),
               mesh.normal.normalized(), o);
  }
  return true;
}

}  // namespace engine::detail
