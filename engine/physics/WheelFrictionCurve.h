#pragma once
// A tyre's friction as a function of slip: a cubic Hermite rise from zero to
// the extremum, a second Hermite segment from the extremum down (or up) to
// the asymptote, flat beyond it. Values are grip coefficients: the force is
// value x load x stiffness. Negative slips mirror the curve (odd function).

namespace engine {

struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;  // multiplies every value

  // Grip coefficient at this slip, stiffness applied; sign follows the slip.
  float evaluate(float slip) const;
  bool operator==(const WheelFrictionCurve&) const = default;
};

}  // namespace engine
