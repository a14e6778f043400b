#pragma once
// The result of a ray or sphere cast. Pointers are valid within the frame.

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;         // world space
  Vector3 normal;        // surface normal, facing the ray
  float distance = 0.0f; // m from the origin along the direction
  Collider* collider = nullptr;
  bool isTrigger = false;          // the hit collider is a trigger
  GameObject* gameObject = nullptr;  // the collider's object
  Transform* transform = nullptr;    // the collider's transform
  Rigidbody* rigidbody = nullptr;    // the body it belongs to; null when static
  GameObject* root = nullptr;        // the collider's root object (transform().root())
};

}  // namespace engine
