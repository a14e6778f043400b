/*
 * Owns one physics world per scene and drives them all from the engine's frame callbacks. Worlds
 * are made on demand by worldFor and stepped together in fixedStep. When a scene unloads, its
 * world is silenced, members that belong elsewhere are moved to their own scene's world, and the
 * old world waits in retired_ until frameEnd frees it.
 */
#include "engine/physics/PhysicsModule.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

PhysicsModule::PhysicsModule() = default;

PhysicsModule::~PhysicsModule() {
  // Detach before any world is freed: a Rigidbody keeps a plain pointer to its world and uses it
  // in its own destructor.
  for (auto& [scene, world] : worlds_) world->detachAll();
  for (auto& world : retired_) world->detachAll();
}

PhysicsModule* PhysicsModule::get(bool create) {
  Engine* engine = Engine::current();
  if (!engine) return nullptr;
  if (auto* m = engine->module<PhysicsModule>()) return m;
  if (!create) return nullptr;
  return engine->addModule(std::make_unique<PhysicsModule>());
}

PhysicsWorld& PhysicsModule::worldFor(Scene& scene) {
  auto& slot = worlds_[&scene];
  if (!slot) slot = std::make_unique<PhysicsWorld>(&scene);
  return *slot;
}

PhysicsWorld* PhysicsModule::activeWorld() {
  Engine* engine = Engine::current();
  if (!engine) return nullptr;
  // get() adds a missing module by default, so a mere query can create both the module and the
  // world.
  PhysicsModule* m = get();
  return m ? &m->worldFor(engine->activeScene()) : nullptr;
}

void PhysicsModule::fixedStep(float dt) {
  // Static colliders moved by code since the last step.
  Transform::takeMoved(moved_);
  for (Transform* t : moved_)
    for (const auto& component : t->gameObject().components())
      if (auto* c = dynamic_cast<Collider*>(component.get())) PhysicsWorld::noteMoved(*c);
  moved_.clear();
  // Worlds can appear while stepping (a callback adds a body to a new scene).
  stepping_.clear();
  // Stepping walks this copy because worldFor may insert into the map and invalidate its
  // iterators. The worlds live on the heap, so the pointers hold; a world added now waits for the
  // next fixed step.
  for (auto& [scene, world] : worlds_) stepping_.push_back(world.get());
  for (std::size_t i = 0; i < stepping_.size(); ++i) stepping_[i]->step(dt);
  ++steps_;
}

double PhysicsModule::wheelMicroseconds() const {
  double us = 0;
  for (const auto& [scene, world] : worlds_) us += world->wheelMicroseconds();
  return us;
}

void PhysicsModule::input() {
  const float fixedDt = Time::fixedDeltaTime();
  // The fraction of a step passed since the last one: at time 1.03 with the last step at 1.02 and
  // a step of 0.02, alpha is 0.5. A step length of 0 gives 1 instead of dividing by zero.
  const float alpha = fixedDt > 0 ? (Time::time() - Time::fixedTime()) / fixedDt : 1.0f;
  for (auto& [scene, world] : worlds_) world->showInterpolated(alpha);
}

void PhysicsModule::sceneUnloading(Scene& scene) {
  auto it = worlds_.find(&scene);
  if (it == worlds_.end()) return;
  // Take the world out of the map first: worldFor below may insert, after which the iterator could
  // be invalid.
  std::unique_ptr<PhysicsWorld> world = std::move(it->second);
  worlds_.erase(it);
  world->silence();
  // Objects kept across the load move to their new scene's world.
  for (Object* o : world->foreignMembers()) {
    if (auto* c = dynamic_cast<Collider*>(o)) {
      world->removeCollider(*c, false);
      // An object without a scene leaves this world and joins no other.
      if (c->gameObject().scene()) worldFor(*c->gameObject().scene()).addCollider(*c);
    } else if (auto* b = dynamic_cast<Rigidbody*>(o)) {
      world->removeBody(*b);
      if (b->gameObject().scene()) worldFor(*b->gameObject().scene()).addBody(*b);
    }
  }
  // If the unload happens during a step, stepping_ still points at this world, so it must outlive
  // the step.
  retired_.push_back(std::move(world));
}

void PhysicsModule::frameEnd() {
  for (auto& w : retired_) w->detachAll();
  retired_.clear();
}

void PhysicsModule::shutdown() {
  for (auto& [scene, world] : worlds_) world->silence();
}

void PhysicsModule::report(nlohmann::json& out) {
  auto& r = out["physics"];
  r["steps"] = steps_;
  int bodies = 0, colliders = 0;
  for (auto& [scene, world] : worlds_) {
    bodies += world->bodyCount();
    colliders += world->colliderCount();
  }
  r["bodies"] = bodies;
  r["colliders"] = colliders;
}

}  // namespace engine
