#pragma once
// Chase camera that damps its pitch and yaw toward the car's and pulls in
// when a wall blocks its line of sight. Only the angles are smoothed: the
// position is set from them every frame. The rendering camera and the shake
// sit on objects below this one, since this sets its own rotation.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace game {

class SmoothFollow2 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;  // the car tagged "Player", found at start
  float smooth = 0.33f;                    // smoothing time of pitch and yaw, seconds
  float distance = 4.56f;                  // metres from the pivot with a clear view
  float height = 0.5f;                     // metres of the pivot above the car's origin
  float Angle = 6.39f;                     // degrees added to the car's pitch (down)
  float YOffset = 0;                       // degrees added to the car's yaw
  // Written by the car's up-shift kick; this camera's motion does not use it.
  float daynamicCameraIntensity = 0.5f;
  int lineOfSightMask = 0;  // layers whose colliders block the view
  float xVelocity = 0;      // pitch damping state, degrees per second
  float yVelocity = 0;      // yaw damping state, degrees per second
  bool started = false;     // the car has been found

  void start() override;
  void lateUpdate() override;

 private:
  engine::Sequence findCar();
};

// Wanted − current brought into (−180, 180]: the shorter way round, degrees.
float wrappedAngleDifference(float current, float wanted);

// Start of both chase cameras: the object tagged "Player", or null. Puts the
// camera 300 m above it, looking at its ground-ray origin.
engine::GameObject* placeAbovePlayer(engine::Transform& camera);

}  // namespace game
