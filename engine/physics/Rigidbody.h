#pragma once
// A body that moves under physics: the object it sits on follows it, with its
// children. Its solid colliders (on its object and on children that have no
// body of their own) form its shape. Settings work before the body joins the
// world and are kept while it is out of it (inactive object).

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace engine {

class PhysicsWorld;
class WheelCollider;
struct BodyBinding;

enum class ForceMode {
  Force,           // N, spread over the next step
  Acceleration,    // m/s², spread over the next step, mass ignored
  Impulse,         // N·s, at once
  VelocityChange,  // m/s, at once, mass ignored
};

enum class RigidbodyInterpolation {
  None,         // the object shows the pose of the last step
  Interpolate,  // the object shows a pose between the last two steps
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // kg, above 0; other values are refused with an error. Takes effect at once,
  // wheels included.
  float mass() const { return mass_; }
  void setMass(float kg);
  // Linear and angular damping per second (0 = none); negative is refused.
  float drag() const { return drag_; }
  void setDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float perSecond);

  // World space, m/s and rad/s.
  Vector3 velocity() const;
  void setVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void setAngularVelocity(const Vector3& w);
  // Velocity of a world point moving with the body.
  Vector3 getPointVelocity(const Vector3& worldPoint) const;

  // In the object's space. Computed from the colliders until set.
  Vector3 centerOfMass() const;
  void setCenterOfMass(const Vector3& local);
  void resetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  // A kinematic body follows its transform and pushes dynamic bodies.
  bool isKinematic() const { return kinematic_; }
  void setIsKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  // Off: the body moves but touches nothing.
  bool detectCollisions() const { return detectCollisions_; }
  void setDetectCollisions(bool on);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void setInterpolation(RigidbodyInterpolation mode);

  // The body's own pose after the last step (the transform may show an
  // interpolated one). Setting it teleports the body.
  Vector3 position() const;
  void setPosition(const Vector3& p);
  Quaternion rotation() const;
  void setRotation(const Quaternion& q);

  // Non-finite values are refused with an error.
  void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                          ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  std::unique_ptr<Component> clone() const override;

 private:
  friend class PhysicsWorld;
  friend struct BodyBinding;
  friend class WheelCollider;
  void setPositionAndRotationImpl(const Vector3& p, const Quaternion& q);

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  bool detectCollisions_ = true;
  bool customCenterOfMass_ = false;
  Vector3 centerOfMass_;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  // Vehicle sub-steps (set through a wheel).
  float substepThreshold_ = 0.0f;
  int substepsBelow_ = 1;
  int substepsAbove_ = 1;
  // Kept while out of the world.
  Vector3 velocity_;
  Vector3 angularVelocity_;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<BodyBinding> binding_;
};

}  // namespace engine
