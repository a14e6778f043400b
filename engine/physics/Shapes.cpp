// Settings of the simple colliders; the world builds their Bullet shapes.

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
bool finiteVector(const Vector3& v, const char* what, const Object* who) {
  if (v.isFinite()) return true;
  log::error(std::string(what) + " must be finite", who);
  return false;
}
// Stricter than the box size check: zero is refused too.
bool finitePositive(float v, const char* what, const Object* who) {
  if (std::isfinite(v) && v > 0) return true;
  log::error(std::string(what) + " must be above 0", who);
  return false;
}
}  // namespace

void BoxCollider::setCenter(const Vector3& c) {
  // A refused value returns before anything is stored, so the old shape stays and shapeChanged is
  // not called. The other setters here keep the same order.
  if (!finiteVector(c, "Box collider centre", this)) return;
  center_ = c;
  shapeChanged();
}

void BoxCollider::setSize(const Vector3& s) {
  if (!finiteVector(s, "Box collider size", this)) return;
  // Signs are dropped, so (-2, 1, 1) is stored as (2, 1, 1). A zero side is accepted.
  size_ = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  shapeChanged();
}

std::unique_ptr<Component> BoxCollider::clone() const {
  auto c = std::make_unique<BoxCollider>();
  // The settings shared by all colliders come from the base class; each clone here then copies its
  // own fields. They are assigned directly rather than through the setters, as they were checked
  // when first set and the copy needs no shapeChanged call.
  c->copyColliderSettings(*this);
  c->center_ = center_;
  c->size_ = size_;
  return c;
}

void SphereCollider::setCenter(const Vector3& c) {
  if (!finiteVector(c, "Sphere collider centre", this)) return;
  center_ = c;
  shapeChanged();
}

void SphereCollider::setRadius(float r) {
  if (!finitePositive(r, "Sphere collider radius", this)) return;
  radius_ = r;
  shapeChanged();
}

std::unique_ptr<Component> SphereCollider::clone() const {
  auto c = std::make_unique<SphereCollider>();
  c->copyColliderSettings(*this);
  c->center_ = center_;
  c->radius_ = radius_;
  return c;
}

void CapsuleCollider::setCenter(const Vector3& c) {
  if (!finiteVector(c, "Capsule collider centre", this)) return;
  center_ = c;
  shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
  if (!finitePositive(r, "Capsule collider radius", this)) return;
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  // Zero is allowed here, unlike for the radius.
  if (!std::isfinite(h) || h < 0) {
    log::error("Capsule collider height must be 0 or more", this);
    return;
  }
  height_ = h;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  if (axis < 0 || axis > 2) {
    log::error("Capsule collider direction must be 0, 1 or 2", this);
    return;
  }
  direction_ = axis;
  shapeChanged();
}

std::unique_ptr<Component> CapsuleCollider::clone() const {
  auto c = std::make_unique<CapsuleCollider>();
  c->copyColliderSettings(*this);
  c->center_ = center_;
  c->radius_ = radius_;
  c->height_ = height_;
  c->direction_ = direction_;
  return c;
}

// Takes both lists by value so they can be moved into place. One non-finite vertex refuses the
// whole mesh, and the old one stays as it was.
void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  for (const Vector3& v : vertices)
    if (!v.isFinite()) {
      log::error("Mesh collider vertices must be finite", this);
      return;
    }
  if (triangles.size() % 3 != 0) {
    log::warning("Mesh collider: index count is not a multiple of 3; the rest is left out", this);
    // Cuts off the incomplete last triangle: 8 indices leave a remainder of 2, so 6 are kept.
    triangles.resize(triangles.size() - triangles.size() % 3);
  }
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  // Called once both lists are in place, since the indices only make sense with their own
  // vertices.
  shapeChanged();
}

std::unique_ptr<Component> MeshCollider::clone() const {
  auto c = std::make_unique<MeshCollider>();
  c->copyColliderSettings(*this);
  // The copy gets its own full vertex and index lists, so a later setMesh on either collider
  // leaves the other alone.
  c->vertices_ = vertices_;
  c->triangles_ = triangles_;
  return c;
}

}  // namespace engine
