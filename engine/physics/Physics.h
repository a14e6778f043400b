#pragma once
// Scene queries and pair settings on the active scene's physics world.
// Queries see bodies and static colliders where the last fixed step left
// them; colliders added or changed since are brought in first.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Scalar.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Bit n selects layer n.
inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

enum class QueryTriggerInteraction {
  UseGlobal,  // as Physics::queriesHitTriggers says
  Ignore,     // triggers are never hit
  Collide,    // triggers are hit
};

namespace Physics {

inline constexpr float kGravity = -9.81f;  // m/s², along Y

Vector3 gravity();

// Whether queries with UseGlobal hit triggers (true by default).
bool queriesHitTriggers();
void setQueriesHitTriggers(bool on);

// The nearest collider along the ray within maxDistance (m) whose layer is in
// layerMask. A collider the ray starts inside is not hit. A zero or
// non-finite direction hits nothing.
bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
             float maxDistance = math::kInfinity, int layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Every collider the ray enters, nearest first.
std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction,
                                   float maxDistance = math::kInfinity,
                                   int layerMask = kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers =
                                       QueryTriggerInteraction::UseGlobal);
// A sphere of this radius swept along the ray; the hit's distance is how far
// its centre travelled. Colliders it overlaps at the start are not hit.
bool sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance = math::kInfinity, int layerMask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Makes two colliders pass through each other (no contacts, no triggers),
// or touch again. Null colliders are refused with an error.
void ignoreCollision(Collider* a, Collider* b, bool ignore = true);
bool getIgnoreCollision(const Collider* a, const Collider* b);

}  // namespace Physics
}  // namespace engine
