#pragma once
// A wheel's contact with the ground, as of the last fixed step.

#include "engine/math/Vector.h"

namespace engine {

class Collider;

struct WheelHit {
  Vector3 point;        // contact point, world space
  Vector3 normal;       // ground normal at the contact
  Vector3 forwardDir;   // rolling direction, in the ground plane
  Vector3 sidewaysDir;  // to the wheel's right, in the ground plane
  float force = 0.0f;   // suspension force pushing the car up (N)
  // Rolling slip: positive when the tyre turns faster than the ground moves
  // under it (wheelspin), negative when it turns slower (braking).
  float forwardSlip = 0.0f;
  // Sideways sliding: 0 when rolling straight, about 0.4 in a visible slide,
  // 2 and more when sliding fully sideways. Positive when sliding right.
  float sidewaysSlip = 0.0f;
  Collider* collider = nullptr;  // what the wheel stands on; valid within the frame
};

}  // namespace engine
