#pragma once
// A wheel with suspension and tyre, on a child object of a car's body (it
// drives the nearest Rigidbody among its parents). Every fixed step it casts
// down its object's -Y axis from center, pushes the body with its spring and
// damper, turns its tyre's slip into forces through the two friction curves
// and spins under motor torque, brake torque and the road's reaction.
//
// The wheel hangs from center: fully compressed its middle is at center,
// fully extended suspensionDistance below it. It touches nothing through the
// collision world (no contacts, no triggers, rays pass it), but
// Physics::ignoreCollision with it makes it roll through that collider.

#include "engine/physics/Collider.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace engine {

struct WheelState;

class WheelCollider : public Collider {
 public:
  WheelCollider();
  ~WheelCollider() override;

  // Setters refuse non-finite values (and the negative ones noted) with an
  // error and keep the old value.
  float radius() const { return radius_; }  // m, above 0
  void setRadius(float r);
  float mass() const { return mass_; }  // kg, above 0
  void setMass(float kg);
  // Spin damping (N·m·s/rad), 0 or more.
  float wheelDampingRate() const { return dampingRate_; }
  void setWheelDampingRate(float rate);
  float suspensionDistance() const { return suspensionDistance_; }  // m, 0 or more
  void setSuspensionDistance(float d);
  // Where the tyre and suspension forces act: this far above the contact
  // point along the suspension (m). 0 is the contact; radius is the hub.
  float forceAppPointDistance() const { return forceAppPointDistance_; }
  void setForceAppPointDistance(float d);
  // Top of the suspension in the object's space.
  Vector3 center() const { return center_; }
  void setCenter(const Vector3& c);

  // Spring and damper 0 or more; target clamped to [0, 1].
  JointSpring suspensionSpring() const { return spring_; }
  void setSuspensionSpring(const JointSpring& s);
  // Reading gives a copy; writing copies the record in. Negative slips or
  // values are refused.
  WheelFrictionCurve forwardFriction() const { return forward_; }
  void setForwardFriction(const WheelFrictionCurve& c);
  WheelFrictionCurve sidewaysFriction() const { return sideways_; }
  void setSidewaysFriction(const WheelFrictionCurve& c);

  // N·m; positive drives forward.
  float motorTorque() const { return motorTorque_; }
  void setMotorTorque(float t);
  // N·m, 0 or more (negative is taken as positive).
  float brakeTorque() const { return brakeTorque_; }
  void setBrakeTorque(float t);
  // Degrees about the object's up axis; positive turns right.
  float steerAngle() const { return steerAngle_; }
  void setSteerAngle(float deg);

  // Spin in revolutions per minute; positive rolling forward.
  float rpm() const;
  bool isGrounded() const;
  // False and an empty hit when in the air.
  bool getGroundHit(WheelHit& hit) const;
  // Where the wheel is drawn: hub position, and rotation with steer and spin.
  void getWorldPose(Vector3& position, Quaternion& rotation) const;

  // For the whole vehicle: below speedThreshold (m/s) the car's steps are
  // split into stepsBelowThreshold sub-steps, above it into
  // stepsAboveThreshold (each at least 1).
  void configureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                int stepsAboveThreshold);

  void onEnable() override;
  void onDisable() override;
  std::unique_ptr<Component> clone() const override;

 private:
  friend class PhysicsWorld;
  friend struct WheelState;

  float radius_ = 0.5f;
  float mass_ = 20.0f;
  float dampingRate_ = 0.25f;
  float suspensionDistance_ = 0.3f;
  float forceAppPointDistance_ = 0.0f;
  Vector3 center_;
  JointSpring spring_{35000.0f, 4500.0f, 0.5f};
  WheelFrictionCurve forward_{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sideways_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque_ = 0.0f;
  float brakeTorque_ = 0.0f;
  float steerAngle_ = 0.0f;

  std::unique_ptr<WheelState> state_;  // spin, contact, solver data
};

}  // namespace engine
