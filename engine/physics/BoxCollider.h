#pragma once
// A box, centred at center in its object's space, scaled with the object.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void setCenter(const Vector3& c);
  // Full edge lengths (m); negative values are taken as positive.
  Vector3 size() const { return size_; }
  void setSize(const Vector3& s);

  std::unique_ptr<Component> clone() const override;

 private:
  Vector3 center_;
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
