#pragma once
// One point of a contact between two colliders.

#include "engine/math/Vector.h"

namespace engine {

class Collider;

struct ContactPoint {
  Vector3 point;   // world space, midway between the two surfaces
  // Points out of the other collider into the one receiving the callback.
  Vector3 normal;
  float separation = 0.0f;  // m; negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace engine
