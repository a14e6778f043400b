#pragma once
// The soft dark patch under a car that grounds it on the road, on every
// quality level (the sun's shadow map may be off or far too coarse).

namespace engine {
class GameObject;
}

namespace content::detail {

inline constexpr const char* kBlobShadowName = "Blob Shadow";

// A flat radial-fade quad of width x length (metres) on the ground under
// parent's origin, as a child, so it follows the car. It carries the saved
// setting that can hide it, casts no shadow and has no collider.
engine::GameObject* addBlobShadow(engine::GameObject& parent, float width, float length);

}  // namespace content::detail
