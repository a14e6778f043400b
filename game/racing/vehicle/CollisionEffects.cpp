/*
 * Hands contacts of a child collider to the root's EasyCarAudio: a fast enough hit starts its
 * sound and sparks, and the end of a contact stops the sparks. Road and ground are ignored in both
 * cases.
 */
#include "game/racing/vehicle/CollisionEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "game/racing/vehicle/EasyCarAudio.h"

namespace Tervane {

void CollisionEffects::start() {
  carAudio = transform().root().gameObject().getComponent<EasyCarAudio>();
  if (!carAudio && !warned_) {
    warned_ = true;
    engine::log::warning("CollisionEffects finds no EasyCarAudio on its root object; its contacts stay quiet.", this);
  }
}

void CollisionEffects::onCollisionEnter(const engine::Collision& collision) {
  if (!carAudio || !sparks || EasyCarAudio::isDrivableGround(collision.gameObject)) return;
  const float relative = collision.relativeVelocity.magnitude();
  if (relative <= carAudio->collisionVelocity) return;
  // Without a contact point the sound still plays, but nothing is moved and no spark starts.
  carAudio->playCollisionAt(collision.contacts.empty() ? nullptr : &collision.contacts.front(), relative);
}

void CollisionEffects::onCollisionExit(const engine::Collision& collision) {
  if (carAudio && !EasyCarAudio::isDrivableGround(collision.gameObject)) carAudio->setSparkEmission(false);
}

}  // namespace Tervane
