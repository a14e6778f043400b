#pragma once
// Base of the collision shapes. A collider moves with the nearest Rigidbody on
// its object or a parent (all of a body's solid colliders form one compound);
// without one it is static geometry. Enabling and disabling it (the
// component's enabled flag, its object's active flag) adds it to and removes
// it from the physics world; a collider that leaves while touching something
// sends the exits of its contacts at once. Its layer is its object's layer.
// Its place on its body is taken when it joins (or its shape or parents
// change); moving it against its body later is not followed.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderBinding;

class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger reports overlaps (onTrigger*) and never pushes anything.
  // Switching at run time takes effect at the next fixed step.
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);

  // The body this collider moves with, or null for static geometry.
  Rigidbody* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  Collider();
  // Derived classes call this when their shape's settings change.
  void shapeChanged();
  // Leaves the physics world without callbacks (for destructors of derived
  // classes whose state the world reads).
  void leaveWorld();
  // Wakes the body this collider moves with, if it sleeps.
  void wakeBody();
  void copyColliderSettings(const Collider& from);

 private:
  friend class PhysicsWorld;
  friend struct ColliderBinding;

  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;             // set while registered
  std::unique_ptr<ColliderBinding> binding_;  // the world's state of this collider
  std::vector<std::uint64_t> ignored_;        // instance ids of colliders never touched
};

}  // namespace engine
