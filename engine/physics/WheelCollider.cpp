/*
 * Holds a wheel's settings and its motor, brake and steering inputs, and reports how the wheel is
 * doing. Setters check a value and store it, leaving the old one in place when it is refused.
 * Contact, compression and spin are not worked out here: rpm, the ground hit and the wheel's pose
 * are read from state_, which the wheel owns and the physics world shares.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {
// The flag separates amounts that cannot be negative from signed ones such as motor torque and
// steering.
bool accept(float v, bool nonNegative, const char* what, const Object* who) {
  if (std::isfinite(v) && (!nonNegative || v >= 0)) return true;
  log::error(std::string("Wheel collider: ") + what +
                 (nonNegative ? " must be finite and 0 or more" : " must be finite"),
             who);
  return false;
}
bool acceptPositive(float v, const char* what, const Object* who) {
  if (std::isfinite(v) && v > 0) return true;
  log::error(std::string("Wheel collider: ") + what + " must be above 0", who);
  return false;
}
// One bad field refuses the whole curve, so a curve is never half replaced.
bool acceptCurve(const WheelFrictionCurve& c, const char* what, const Object* who) {
  for (float v : {c.extremumSlip, c.extremumValue, c.asymptoteSlip, c.asymptoteValue, c.stiffness})
    if (!accept(v, true, what, who)) return false;
  return true;
}
}  // namespace

// The state exists from construction on, which is why the getters use it without a null check.
WheelCollider::WheelCollider() : state_(std::make_unique<WheelState>()) {}

// The world reads the wheel's state, so leave it while that still exists.
WheelCollider::~WheelCollider() { leaveWorld(); }

void WheelCollider::onEnable() { Collider::onEnable(); }

void WheelCollider::onDisable() {
  Collider::onDisable();
  // Otherwise getGroundHit and getWorldPose would go on reporting the last contact of a disabled
  // wheel.
  state_->grounded = false;
}

void WheelCollider::setRadius(float r) {
  if (acceptPositive(r, "radius", this)) radius_ = r;
}
void WheelCollider::setMass(float kg) {
  if (acceptPositive(kg, "mass", this)) mass_ = kg;
}
void WheelCollider::setWheelDampingRate(float rate) {
  if (accept(rate, true, "damping rate", this)) dampingRate_ = rate;
}
void WheelCollider::setSuspensionDistance(float d) {
  if (accept(d, true, "suspension distance", this)) suspensionDistance_ = d;
}
void WheelCollider::setForceAppPointDistance(float d) {
  if (accept(d, false, "force application point distance", this)) forceAppPointDistance_ = d;
}
void WheelCollider::setCenter(const Vector3& c) {
  if (c.isFinite())
    center_ = c;
  else
    log::error("Wheel collider: centre must be finite", this);
}

void WheelCollider::setSuspensionSpring(const JointSpring& s) {
  if (!accept(s.spring, true, "spring", this) || !accept(s.damper, true, "damper", this) ||
      !accept(s.targetPosition, false, "target position", this))
    return;
  spring_ = s;
  // A finite target outside the travel is clamped, not refused: 1.4 is stored as 1.
  spring_.targetPosition = std::clamp(s.targetPosition, 0.0f, 1.0f);
}

void WheelCollider::setForwardFriction(const WheelFrictionCurve& c) {
  if (acceptCurve(c, "forward friction", this)) forward_ = c;
}
void WheelCollider::setSidewaysFriction(const WheelFrictionCurve& c) {
  if (acceptCurve(c, "sideways friction", this)) sideways_ = c;
}

void WheelCollider::setMotorTorque(float t) {
  if (!accept(t, false, "motor torque", this)) return;
  // Wakes the body only on a change, so code that sets the same torque every frame does not keep a
  // parked vehicle awake. Braking and steering do the same.
  if (t != motorTorque_) wakeBody();
  motorTorque_ = t;
}
void WheelCollider::setBrakeTorque(float t) {
  if (!accept(t, false, "brake torque", this)) return;
  // The sign is dropped before the comparison, so -200 after 200 counts as no change.
  t = std::fabs(t);
  if (t != brakeTorque_) wakeBody();
  brakeTorque_ = t;
}
void WheelCollider::setSteerAngle(float deg) {
  if (!accept(deg, false, "steer angle", this)) return;
  if (deg != steerAngle_) wakeBody();
  steerAngle_ = deg;
}

// Spin is in radians per second: 31.416 gives 300 rpm.
float WheelCollider::rpm() const { return state_->spin * 60.0f / (2.0f * math::kPi); }

bool WheelCollider::isGrounded() const { return state_->grounded; }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!state_->grounded) {
    // Clear the caller's struct so a reused one does not carry an earlier contact.
    hit = {};
    return false;
  }
  hit = state_->hit;
  // The collider is filled in from ground, which the state holds apart from the rest of the hit.
  hit.collider = state_->ground.get();
  return true;
}

void WheelCollider::getWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  const Vector3 up = t.up();
  // How far the wheel hangs below its centre point: with 0.3 m of travel and 0.1 m of compression
  // it is 0.2 m, and in the air the full 0.3 m.
  const float drop = suspensionDistance_ - (state_->grounded ? state_->compression : 0.0f);
  position = t.transformPoint(center_) - up * drop;
  // Read from right to left: roll about the axle, then steer, then the object's rotation. With
  // roll and steering swapped, the steering axis would turn over with the wheel.
  rotation = t.rotation() * Quaternion::angleAxis(steerAngle_, Vector3::up()) *
             Quaternion::angleAxis(state_->angle * math::kRad2Deg, Vector3::right());
}

void WheelCollider::configureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                             int stepsAboveThreshold) {
  if (!accept(speedThreshold, true, "sub-step speed threshold", this)) return;
  Rigidbody* body = attachedRigidbody();
  if (!body) {
    log::warning("Wheel collider: no rigid body to configure sub-steps for", this);
    return;
  }
  // Stored on the body, so all its wheels share one setting and the last call wins.
  body->substepThreshold_ = speedThreshold;
  // At least one sub-step is kept, so 0 or a negative count becomes 1.
  body->substepsBelow_ = std::max(1, stepsBelowThreshold);
  body->substepsAbove_ = std::max(1, stepsAboveThreshold);
}

std::unique_ptr<Component> WheelCollider::clone() const {
  // The copy has a state of its own; spin and ground contact are not carried over, while torques
  // and steering are.
  auto w = std::make_unique<WheelCollider>();
  w->copyColliderSettings(*this);
  w->radius_ = radius_;
  w->mass_ = mass_;
  w->dampingRate_ = dampingRate_;
  w->suspensionDistance_ = suspensionDistance_;
  w->forceAppPointDistance_ = forceAppPointDistance_;
  w->center_ = center_;
  w->spring_ = spring_;
  w->forward_ = forward_;
  w->sideways_ = sideways_;
  w->motorTorque_ = motorTorque_;
  w->brakeTorque_ = brakeTorque_;
  w->steerAngle_ = steerAngle_;
  return w;
}

}  // namespace engine
