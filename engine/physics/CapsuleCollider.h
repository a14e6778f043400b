#pragma once
// A capsule: a cylinder with half-sphere ends, along one axis of its object
// (direction 0 = X, 1 = Y, 2 = Z). height is the full length, ends included;
// a height below twice the radius gives a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void setCenter(const Vector3& c);
  float radius() const { return radius_; }  // m
  void setRadius(float r);
  float height() const { return height_; }  // m
  void setHeight(float h);
  int direction() const { return direction_; }
  // 0, 1 or 2; other values are refused with an error.
  void setDirection(int axis);

  std::unique_ptr<Component> clone() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
