/*
 * Swings a camera behind the car and keeps it there. start() launches a sequence that waits out
 * the first frame, parks the camera over the car and sets target and started; until then
 * lateUpdate() does nothing. After that, each late update damps pitch and yaw, keeping the damping
 * speeds in xVelocity and yVelocity between frames, and derives the position from the two angles.
 */
#include "game/racing/vehicle/SmoothFollow2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Physics.h"
#include "game/racing/race/Car_AI.h"

namespace game {

// Repeating over 360 gives 0 up to 360, and the upper half is then folded to negative: from 350 to
// 10 the raw −340 becomes 20, and from 10 to 350 the raw 340 becomes −20.
float wrappedAngleDifference(float current, float wanted) {
  float d = engine::math::repeat(wanted - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

engine::GameObject* placeAbovePlayer(engine::Transform& camera) {
  engine::GameObject* car = engine::GameObject::findWithTag("Player");
  if (!car) {
    engine::log::warning("No car tagged Player: the chase camera stays where it is", &camera.gameObject());
    return nullptr;
  }
  const engine::Vector3 origin = car->transform().position();
  camera.setPosition(origin + engine::Vector3(0, 300, 0));
  engine::Vector3 lookAt = origin;
  if (auto* ai = car->getComponent<Car_AI>(); ai && ai->rayPosition) lookAt = ai->rayPosition->transform().position();
  camera.lookAt(lookAt);
  return car;
}

void SmoothFollow2::start() { startSequence(findCar()); }

engine::Sequence SmoothFollow2::findCar() {
  // The race spawns its cars during the first frame.
  co_await engine::WaitForEndOfFrame{};
  engine::GameObject* car = placeAbovePlayer(transform());
  if (!car) co_return;
  target = car;
  started = true;
}

void SmoothFollow2::lateUpdate() {
  if (!started || !target) return;
  engine::Transform& self = transform();
  const engine::Transform& car = target->transform();
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 carAngles = car.eulerAngles();
  const engine::Vector3 angles = self.eulerAngles();

  const float wantedPitch = carAngles.x + Angle;
  // The goal is the present angle plus the short difference, so 350 heads for 370 instead of
  // turning back through 340 degrees to 10.
  const float pitch = engine::math::smoothDamp(
      angles.x, angles.x + wrappedAngleDifference(angles.x, wantedPitch), xVelocity, smooth, dt);
  const float wantedYaw = carAngles.y + YOffset;
  const float yaw = engine::math::smoothDamp(
      angles.y, angles.y + wrappedAngleDifference(angles.y, wantedYaw), yVelocity, smooth, dt);

  const engine::Quaternion rotation = engine::Quaternion::euler(pitch, yaw, 0);
  const engine::Vector3 back = rotation * engine::Vector3::back();
  const engine::Vector3 pivot = car.position() + engine::Vector3(0, height, 0);

  float cameraDistance = distance;
  engine::RaycastHit hit;
  // A mask of 0 skips the ray. It runs from the pivot towards the camera, so the wall it hits sets
  // how far back the camera sits.
  if (lineOfSightMask != 0 && engine::Physics::raycast(pivot, back, hit, distance, lineOfSightMask))
    cameraDistance = hit.distance;
  self.setPositionAndRotation(pivot + back * cameraDistance, rotation);
}

}  // namespace game
