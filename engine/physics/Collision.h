#pragma once
// What a collision callback receives: the other side of the contact, seen
// from the receiving collider. Pointers are valid during the callback only.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  // Velocity of the other side minus the receiver's, just before the step
  // that made the contact (m/s). Its length is the speed of the impact.
  Vector3 relativeVelocity;
  // Empty on exit.
  std::vector<ContactPoint> contacts;
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its body; null for static geometry
  // The other body's object, or the other collider's object when it has none.
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
