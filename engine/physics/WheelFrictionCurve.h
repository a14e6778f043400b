#pragma once

#include <cmath>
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
  float evaluate(float slip) const {
    if (std::isnan(slip)) return 0.0f;
    const float s = std::fabs(slip);
    if (s == 0.0f) return 0.0f;
    float v;
    if (s < extremumSlip) {
      // Hermite from (0, 0) with slope 2 ye / xe to (xe, ye) with slope 0.
      const float t = s / extremumSlip;
      v = extremumValue * t * (2.0f - t);
    } else if (s < asymptoteSlip) {
      // Hermite with flat ends from the extremum to the asymptote.
      const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
      v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    } else {
      // Past the asymptote (or an asymptote slip at or before the extremum).
      v = s > extremumSlip || asymptoteSlip > extremumSlip ? asymptoteValue : extremumValue;
    }
    v *= stiffness;
    if (!std::isfinite(v)) return 0.0f;
    return slip < 0.0f ? -v : v;
  }
  bool operator==(const WheelFrictionCurve&) const = default;
};

}  // namespace engine
