/*
 * Chases the player's car from behind, or from the front while it reverses. findCar supplies the
 * target after the first frame, and lateUpdate does nothing until both target and carRigidBody are
 * set. Yaw and height are eased, whereas the horizontal distance to the pivot is set exactly each
 * frame.
 */
#include "game/racing/vehicle/SmoothFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/SmoothFollow2.h"

namespace game {

// The rate grows with speed and tops out at 3 from about 13.3: a speed of 5 gives 3 * 0.375 =
// 1.125. At rest it is 0, so the camera keeps its yaw.
float SmoothFollow::rotationDampingAt(float speed) {
  return 3.0f * engine::math::clamp01(speed * 3.0f / 40.0f);
}

void SmoothFollow::start() { startSequence(findCar()); }

engine::Sequence SmoothFollow::findCar() {
  co_await engine::WaitForEndOfFrame{};
  engine::GameObject* car = placeAbovePlayer(transform());
  if (!car) co_return;
  target = car;
  carController = car->getComponent<Tervane::EasyCarController>();
  carRigidBody = car->getComponent<engine::Rigidbody>();
}

void SmoothFollow::lateUpdate() {
  if (!target || !carRigidBody) return;
  engine::Transform& self = transform();
  const engine::Transform& car = target->transform();
  const float dt = engine::Time::deltaTime();

  isReversing = carController && carController->reversing;
  // Reversing, face the car's front whichever way it heads.
  const float carYaw = car.eulerAngles().y;
  const float wantedYaw = isReversing ? carYaw + 180.0f : carYaw;
  // The offset is turned by yaw alone, so the car's pitch and roll do not swing the pivot.
  const engine::Vector3 pivot = car.position() + engine::Quaternion::euler(0, wantedYaw, 0) * offset;

  rotationDamping = rotationDampingAt(carRigidBody->velocity().magnitude());
  const float yaw = self.eulerAngles().y;
  const float newYaw =
      yaw + wrappedAngleDifference(yaw, wantedYaw) * engine::math::clamp01(rotationDamping * dt);

  // Read before the position is overwritten, because the height eases on from where the camera
  // was.
  const float startHeight = self.position().y;
  engine::Vector3 p = pivot - engine::Quaternion::euler(0, newYaw, 0) * engine::Vector3::forward() *
                                  (distance + daynamicCameraIntensity);
  p.y = startHeight + (pivot.y + height - startHeight) * engine::math::clamp01(heightDamping * dt);
  self.setPosition(p);
  // Aim after moving, since the direction to the pivot depends on the new position.
  self.lookAt(pivot);
}

}  // namespace game
