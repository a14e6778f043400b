#pragma once
// The soft dark patch under a car that grounds it on the road, on every
// quality level (the sun's shadow map may be off or far too coarse).

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace content::detail {

inline constexpr const char* kBlobShadowName = "Blob Shadow";

// A flat radial-fade quad of width x length (metres) as a child of parent,
// centred on ground (in parent's space), so it follows the car. It carries
// the saved setting that can hide it, casts no shadow and has no collider.
engine::GameObject* addBlobShadow(engine::GameObject& parent, float width, float length,
                                  const engine::Vector3& ground = {});

}  // namespace content::detail
