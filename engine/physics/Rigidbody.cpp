/*
 * Keeps a body's settings and passes changes and forces on to its Bullet body while one exists.
 * onEnable adds it to the world of its object's scene; onDisable, onDestroy and the destructor
 * take it out. Setters store a value first, then tell the world by one of two routes, for plain
 * settings or for the shape. Motion is read from the Bullet body when there is one, otherwise from
 * stored fields or the transform. Bullet's pose sits at the centre of mass, so the binding's
 * offset converts between it and the object's pose.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using detail::fromBt;
using detail::toBt;

namespace {
bool checkFinite(const Vector3& v, const char* what, const Object* who) {
  if (v.isFinite()) return true;
  log::error(std::string("Rigidbody: ") + what + " must be finite", who);
  return false;
}
bool checkNonNegative(float v, const char* what, const Object* who) {
  // The comparison alone would turn away NaN but let infinity through.
  if (std::isfinite(v) && v >= 0) return true;
  log::error(std::string("Rigidbody: ") + what + " must be 0 or more", who);
  return false;
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody::onEnable() {
  Scene* scene = gameObject().scene();
  PhysicsModule* module = PhysicsModule::get();
  // Without a scene or an engine the body stays out of any world and only keeps its settings.
  if (!scene || !module) return;
  module->worldFor(*scene).addBody(*this);
}

void Rigidbody::onDisable() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody::onDestroy() {
  if (world_) world_->removeBody(*this);
}

// Velocities, world and binding are not copied: the copy belongs to no world until its own
// onEnable runs.
std::unique_ptr<Component> Rigidbody::clone() const {
  auto r = std::make_unique<Rigidbody>();
  r->mass_ = mass_;
  r->drag_ = drag_;
  r->angularDrag_ = angularDrag_;
  r->kinematic_ = kinematic_;
  r->useGravity_ = useGravity_;
  r->detectCollisions_ = detectCollisions_;
  r->customCenterOfMass_ = customCenterOfMass_;
  r->centerOfMass_ = centerOfMass_;
  r->interpolation_ = interpolation_;
  r->substepThreshold_ = substepThreshold_;
  r->substepsBelow_ = substepsBelow_;
  r->substepsAbove_ = substepsAbove_;
  return r;
}

static btRigidBody* bulletOf(const std::unique_ptr<BodyBinding>& b) {
  return b ? b->body.get() : nullptr;
}

void Rigidbody::setMass(float kg) {
  // Zero must be refused because addForce divides by the mass.
  if (!std::isfinite(kg) || kg <= 0) {
    log::error("Rigidbody: mass must be above 0", this);
    return;
  }
  mass_ = kg;
  if (world_) world_->bodySettingsChanged(*this);
}

void Rigidbody::setDrag(float d) {
  if (!checkNonNegative(d, "drag", this)) return;
  drag_ = d;
  if (world_) world_->bodySettingsChanged(*this);
}

void Rigidbody::setAngularDrag(float d) {
  if (!checkNonNegative(d, "angular drag", this)) return;
  angularDrag_ = d;
  if (world_) world_->bodySettingsChanged(*this);
}

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* b = bulletOf(binding_)) return fromBt(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
  if (!checkFinite(v, "velocity", this)) return;
  velocity_ = v;
  if (btRigidBody* b = bulletOf(binding_)) {
    b->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so a new motion has to wake it. Setting zero does not,
    // which lets a resting body stay asleep.
    if (v != Vector3::zero()) b->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = bulletOf(binding_)) return fromBt(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
  if (!checkFinite(w, "angular velocity", this)) return;
  angularVelocity_ = w;
  if (btRigidBody* b = bulletOf(binding_)) {
    b->setAngularVelocity(toBt(w));
    if (w != Vector3::zero()) b->activate(true);
  }
}

Vector3 Rigidbody::getPointVelocity(const Vector3& p) const {
  // Bullet wants the point as an offset from the centre of mass, in world axes.
  if (btRigidBody* b = bulletOf(binding_))
    return fromBt(b->getVelocityInLocalPoint(toBt(p) - b->getCenterOfMassPosition()));
  // The same sum by hand: turning at 2 rad/s about Y, a point 1 m along X from the centre of mass
  // gains (0, 0, -2) m/s.
  return velocity_ + Vector3::cross(angularVelocity_, p - worldCenterOfMass());
}

Vector3 Rigidbody::centerOfMass() const {
  if (customCenterOfMass_) return centerOfMass_;
  // With neither a set centre nor a binding there is nothing to compute it from.
  if (!binding_) return {};
  if (binding_->shapeDirty) world_->prepare();  // the colliders decide it
  return fromBt(binding_->offset.getOrigin());
}

void Rigidbody::setCenterOfMass(const Vector3& local) {
  if (!checkFinite(local, "centre of mass", this)) return;
  customCenterOfMass_ = true;
  centerOfMass_ = local;
  if (world_) world_->bodyShapeChanged(*this);
}

void Rigidbody::resetCenterOfMass() {
  // centerOfMass_ keeps its old value, which is ignored while the flag is off.
  customCenterOfMass_ = false;
  if (world_) world_->bodyShapeChanged(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }

void Rigidbody::setIsKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  if (world_) world_->bodyShapeChanged(*this);
}

void Rigidbody::setUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  if (world_) {
    world_->bodySettingsChanged(*this);
    // A sleeping body would otherwise hang where it is after gravity is switched on.
    world_->wakeBody(this);
  }
}

void Rigidbody::setDetectCollisions(bool on) {
  if (detectCollisions_ == on) return;
  detectCollisions_ = on;
  if (world_) world_->bodyShapeChanged(*this);
}

void Rigidbody::setInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

Vector3 Rigidbody::position() const {
  // The body's pose is the object's pose times offset, so the inverse gives the object's pose
  // back. Without rotation, a body at y = 2 with its centre of mass 0.5 above the object's origin
  // puts the object at y = 1.5.
  if (binding_ && binding_->inWorld)
    return fromBt((binding_->body->getWorldTransform() * binding_->offset.inverse()).getOrigin());
  return transform().position();
}

Quaternion Rigidbody::rotation() const {
  if (binding_ && binding_->inWorld)
    return fromBt(
        (binding_->body->getWorldTransform() * binding_->offset.inverse()).getRotation());
  return transform().rotation();
}

void Rigidbody::setPosition(const Vector3& p) {
  if (!checkFinite(p, "position", this)) return;
  // Keep the body's own rotation, not the transform's, which may be an interpolated one.
  setPositionAndRotationImpl(p, rotation());
}

void Rigidbody::setRotation(const Quaternion& q) {
  if (!q.isFinite()) {
    log::error("Rigidbody: rotation must be finite", this);
    return;
  }
  setPositionAndRotationImpl(position(), q.normalized());
}

// Teleports the object and its body together. Outside the world only the transform changes. The
// pose is read back from the transform so that the body gets exactly what the object now holds.
void Rigidbody::setPositionAndRotationImpl(const Vector3& p, const Quaternion& q) {
  transform().setPositionAndRotation(p, q);
  if (!binding_ || !binding_->inWorld) return;
  BodyBinding& bb = *binding_;
  const btTransform objectPose(toBt(transform().rotation()), toBt(transform().position()));
  bb.body->setWorldTransform(objectPose * bb.offset);
  bb.body->setInterpolationWorldTransform(objectPose * bb.offset);
  // Both ends of the interpolation get the new pose; otherwise the object would be shown sliding
  // over from the old place.
  bb.previous = bb.current = objectPose;
  bb.shownPosition = transform().position();
  bb.shownRotation = transform().rotation();
  bb.body->activate(true);
}

void Rigidbody::addForce(const Vector3& f, ForceMode mode) {
  if (!checkFinite(f, "force", this)) return;
  btRigidBody* b = bulletOf(binding_);
  if (kinematic_) return;
  // Without a Bullet body, the two immediate modes still change the stored velocity: 10 N·s on 2
  // kg adds 5 m/s. Force and Acceleration are dropped, as they need a step to act over.
  if (!b) {
    if (mode == ForceMode::Impulse) velocity_ += f / mass_;
    if (mode == ForceMode::VelocityChange) velocity_ += f;
    return;
  }
  // Bullet divides by the mass, so the modes that ignore it multiply by it first: a change of 2
  // m/s on 1500 kg becomes an impulse of 3000 N·s.
  const btVector3 v = toBt(f);
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(v); break;
    case ForceMode::Acceleration: b->applyCentralForce(v * mass_); break;
    case ForceMode::Impulse: b->applyCentralImpulse(v); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(v * mass_); break;
  }
  b->activate(true);
}

void Rigidbody::addTorque(const Vector3& t, ForceMode mode) {
  if (!checkFinite(t, "torque", this)) return;
  btRigidBody* b = bulletOf(binding_);
  // Unlike addForce, no mode has an effect without a Bullet body.
  if (!b || kinematic_) return;
  btVector3 v = toBt(t);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // Scale by the inertia so mass and shape drop out.
    const btMatrix3x3& R = b->getWorldTransform().getBasis();
    const btVector3 I = binding_->localInertia * mass_;
    // Turn the vector into the body's axes, multiply each axis by its inertia and turn it back.
    // With an inertia of 4 about the body's Y axis, 3 rad/s² about it needs 12 N·m.
    v = R * (btVector3(I.x(), I.y(), I.z()) * (R.transpose() * v));
  }
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    b->applyTorque(v);
  else
    b->applyTorqueImpulse(v);
  b->activate(true);
}

void Rigidbody::addForceAtPosition(const Vector3& f, const Vector3& worldPoint, ForceMode mode) {
  if (!checkFinite(f, "force", this) || !checkFinite(worldPoint, "force position", this)) return;
  btRigidBody* b = bulletOf(binding_);
  if (!b || kinematic_) return;
  // The offset gives the force its lever arm; a force through the centre of mass causes no spin.
  const btVector3 rel = toBt(worldPoint) - b->getCenterOfMassPosition();
  const btVector3 v = toBt(f);
  switch (mode) {
    case ForceMode::Force: b->applyForce(v, rel); break;
    // Only the mass is cancelled here, not the inertia, so the resulting spin still depends on the
    // body's shape.
    case ForceMode::Acceleration: b->applyForce(v * mass_, rel); break;
    case ForceMode::Impulse: b->applyImpulse(v, rel); break;
    case ForceMode::VelocityChange: b->applyImpulse(v * mass_, rel); break;
  }
  b->activate(true);
}

bool Rigidbody::isSleeping() const {
  btRigidBody* b = bulletOf(binding_);
  // A body outside the world counts as awake.
  return b && binding_->inWorld && !b->isActive();
}

void Rigidbody::wakeUp() {
  if (btRigidBody* b = bulletOf(binding_)) b->activate(true);
}

}  // namespace engine
