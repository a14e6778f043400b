#pragma once
// Chase camera that turns with a damping that grows with the car's speed
// and lowers itself onto the car with a height damping. The car's up-shift
// kick lengthens its distance.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector.h"

namespace engine {
class Rigidbody;
}
namespace Tervane {
class EasyCarController;
}

namespace game {

class SmoothFollow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;  // the car tagged "Player", found at start
  float distance = 10;                     // metres behind the pivot
  float height = 5;                        // metres above the pivot
  float heightDamping = 2;                 // height easing rate, per second
  float rotationDamping = 3;               // yaw easing rate, per second; set from the speed
  float daynamicCameraIntensity = 0.5f;    // metres added to the distance
  engine::Vector3 offset;                  // pivot offset from the car, turned with its yaw
  engine::Ref<engine::Rigidbody> carRigidBody;
  engine::Ref<Tervane::EasyCarController> carController;
  bool isReversing = false;  // the car's reversing flag, every frame

  // Yaw easing rate (per second) at this speed (m/s): none at rest, full
  // from 40/3 m/s.
  static float rotationDampingAt(float speed);

  void start() override;
  void lateUpdate() override;

 private:
  engine::Sequence findCar();
};

}  // namespace game
