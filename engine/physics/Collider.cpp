/*
 * Passes a collider's enabling, changes and removal on to the physics world, and does nothing
 * while world_ is null.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() { leaveWorld(); }

void Collider::wakeBody() {
  if (world_) world_->wakeBody(attachedRigidbody());
}

void Collider::leaveWorld() {
  // false leaves without callbacks, as a destructor needs; disabling and destroying pass true.
  if (world_) world_->removeCollider(*this, false);
}

void Collider::setIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // While registered, the body recorded by the world wins; otherwise the parents are searched.
  if (binding_ && binding_->body) return binding_->body;
  return getComponentInParent<Rigidbody>();
}

void Collider::onEnable() {
  Scene* scene = gameObject().scene();
  PhysicsModule* module = PhysicsModule::get();
  // Without a scene or physics module the collider stays unregistered, and later shape changes
  // have no effect on any world.
  if (!scene || !module) return;
  module->worldFor(*scene).addCollider(*this);
}

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this, true);
}

void Collider::onDestroy() {
  if (world_) world_->removeCollider(*this, true);
}

void Collider::shapeChanged() {
  if (world_) world_->colliderChanged(*this);
}

void Collider::copyColliderSettings(const Collider& from) { isTrigger_ = from.isTrigger_; }

}  // namespace engine
