#pragma once
// Rays through a Bullet world with exact tests for boxes, spheres and
// capsules (Bullet's own convex ray cast is iterative and off by millimetres,
// which a stiff suspension feels as noise). Triangle meshes use Bullet's
// exact triangle test. A ray that starts inside a convex shape misses it.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {
class Collider;
}

namespace engine::detail {

struct RayHitRecord {
  float fraction = 1;  // of the way from the start to the end
  Collider* collider = nullptr;
  btVector3 normal{0, 1, 0};  // world, facing the ray
  const btCollisionObject* object = nullptr;
};

class RayCaster : public btBroadphaseRayCallback {
 public:
  // all: keep the nearest hit of every collider; else only the nearest one.
  RayCaster(const btVector3& from, const btVector3& to, bool all);

  void run(btBroadphaseInterface& broadphase);
  // Nearest first is not promised; at most one without all.
  std::vector<RayHitRecord>& hits() {
    if (!all_ && best_.collider && hits_.empty()) hits_.push_back(best_);
    return hits_;
  }
  bool hasHit() const { return all_ ? !hits_.empty() : best_.collider != nullptr; }
  const RayHitRecord& nearest() const { return best_; }

  bool process(const btBroadphaseProxy* proxy) override;

 protected:
  virtual bool wantObject(const btCollisionObject&) const { return true; }
  virtual bool wantCollider(const Collider&) const { return true; }
  const btVector3& from() const { return from_; }

 private:
  void consider(float t, Collider* c, const btVector3& n, const btCollisionObject* o);

  btVector3 from_, to_;
  bool all_;
  RayHitRecord best_;                // without all
  std::vector<RayHitRecord> hits_;   // with all
};

// Exact ray against a box, sphere or capsule placed at pose; false for a
// miss, a start inside, or another shape type.
bool rayConvex(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
               const btVector3& to, float& fraction, btVector3& normal);

}  // namespace engine::detail
