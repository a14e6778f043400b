#pragma once
// A sphere, centred at center in its object's space; its radius scales with
// the largest axis of the object's scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void setCenter(const Vector3& c);
  float radius() const { return radius_; }  // m
  void setRadius(float r);

  std::unique_ptr<Component> clone() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
