#pragma once
// Breakable props beside the proving ground's straight, near the start: a row
// of traffic cones and a board fence behind it, on the left of the road.

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace content {

void addProvingGroundProps();

// One breakable prop standing on the ground at base (y is the ground).
engine::GameObject* addTrafficCone(const engine::Vector3& base);
// A panel of boards between two posts, running along z.
engine::GameObject* addFencePanel(const engine::Vector3& base);

inline constexpr const char* kTrafficConeName = "Traffic Cone";
inline constexpr const char* kFencePanelName = "Fence Panel";

}  // namespace content
