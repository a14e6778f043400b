/*
 * Forwards scene queries to the physics world of the engine's active scene. A query fetches that
 * world, turns the three-way trigger choice into a yes or no and passes both on; without an engine
 * there is no world and the query reports no hit. Pair ignoring goes through static functions of
 * PhysicsWorld instead, so it works without an active world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::Physics {

namespace {
// Engine state.
struct QuerySettings {
  bool queriesHitTriggers = true;
};

QuerySettings& settings() { return engineState<QuerySettings>(); }

// The global setting is read at each query, so changing it affects the next UseGlobal query;
// Ignore and Collide override it.
bool hitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? settings().queriesHitTriggers
                                                 : q == QueryTriggerInteraction::Collide;
}
}  // namespace

Vector3 gravity() { return {0, kGravity, 0}; }

bool queriesHitTriggers() { return settings().queriesHitTriggers; }
void setQueriesHitTriggers(bool on) { settings().queriesHitTriggers = on; }

bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
             int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsModule::activeWorld();
  if (!world) return false;
  std::vector<RaycastHit> out;
  if (!world->raycast(origin, direction, maxDistance, layerMask, hitsTriggers(triggers), false,
                      out))
    return false;
  // front() relies on a true result coming with at least one entry. On a miss the caller's hit
  // keeps its old contents.
  hit = out.front();
  return true;
}

std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction,
                                   float maxDistance, int layerMask,
                                   QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  if (PhysicsWorld* world = PhysicsModule::activeWorld())
    world->raycast(origin, direction, maxDistance, layerMask, hitsTriggers(triggers), true, out);
  return out;
}

bool sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsModule::activeWorld();
  return world && world->sphereCast(origin, radius, direction, maxDistance, layerMask,
                                    hitsTriggers(triggers), hit);
}

void ignoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b) {
    log::error("Physics::ignoreCollision needs two colliders");
    return;
  }
  // A collider paired with itself is passed over silently; only a null one is an error.
  if (a == b) return;
  PhysicsWorld::setIgnore(*a, *b, ignore);
}

bool getIgnoreCollision(const Collider* a, const Collider* b) {
  return a && b && PhysicsWorld::ignores(a, b);
}

}  // namespace engine::Physics
