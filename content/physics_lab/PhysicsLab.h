#pragma once
// The physics lab: flat ground with walls round it, a 10 degree slope, and a
// 1,200 kg car on four wheel colliders. Tests and tuning runs build it into
// the current scene; the "Physics Lab" scene adds a camera, a sun and plain
// shapes over the colliders, so it shows what the physics sees.

#include <array>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"

namespace engine {
class BoxCollider;
class GameObject;
class Rigidbody;
class Scene;
class WheelCollider;
}  // namespace engine

namespace content {

inline constexpr const char* kPhysicsLabSceneName = "Physics Lab";
inline constexpr float kLabGroundHalfSize = 200.0f;  // m; the flat top is at y = 0
inline constexpr float kLabSlopeDegrees = 10.0f;
inline constexpr float kLabSlopeLength = 60.0f;      // m, rising toward +Z
inline constexpr float kLabCarMass = 1200.0f;        // kg

struct LabCar {
  engine::GameObject* root = nullptr;  // origin on the ground between the wheels
  engine::Rigidbody* body = nullptr;
  engine::BoxCollider* shell = nullptr;
  // Front right, front left, rear right, rear left.
  std::array<engine::WheelCollider*, 4> wheels{};
};

struct PhysicsLab {
  engine::GameObject* ground = nullptr;
  engine::GameObject* slope = nullptr;
  std::vector<engine::GameObject*> walls;
  LabCar car;
};

// A car whose wheels rest on the ground when its origin is on it.
LabCar buildLabCar(const engine::Vector3& position,
                   const engine::Quaternion& rotation = engine::Quaternion::identity(),
                   const std::string& name = "Lab Car");

// A point on the slope's surface, along its rising axis from its middle (m).
engine::Vector3 labSlopePoint(float along);
// The rotation of something standing on the slope, facing uphill.
engine::Quaternion labSlopeRotation();

// Ground, slope, walls and a car at the origin, in the current scene.
PhysicsLab buildPhysicsLab();
// The scene builder for the build list: the lab, made visible.
void buildPhysicsLabScene(engine::Scene& scene);

}  // namespace content
