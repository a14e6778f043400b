#pragma once
// Spring settings of a wheel's suspension.

namespace engine {

struct JointSpring {
  float spring = 0.0f;          // N/m
  float damper = 0.0f;          // N·s/m
  // Rest point as a fraction of the suspension travel: 0 fully extended,
  // 1 fully compressed.
  float targetPosition = 0.0f;
  bool operator==(const JointSpring&) const = default;
};

}  // namespace engine
