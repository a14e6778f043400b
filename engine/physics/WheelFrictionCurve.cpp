#include "engine/physics/WheelFrictionCurve.h"

#include <cmath>

namespace engine {

namespace {
// Unsigned curve without stiffness.
float shape(const WheelFrictionCurve& c, float s) {
  const float xe = c.extremumSlip, ye = c.extremumValue;
  const float xa = c.asymptoteSlip, ya = c.asymptoteValue;
  if (s < xe) {
    // Hermite from (0, 0) with slope 2 ye / xe to (xe, ye) with slope 0.
    const float t = s / xe;
    return ye * t * (2.0f - t);
  }
  if (s < xa) {
    // Hermite with flat ends from the extremum to the asymptote.
    const float t = (s - xe) / (xa - xe);
    return ye + (ya - ye) * t * t * (3.0f - 2.0f * t);
  }
  // Past the asymptote (or an asymptote slip at or before the extremum).
  return s > xe || xa > xe ? ya : ye;
}
}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
  if (std::isnan(slip)) return 0.0f;
  const float s = std::fabs(slip);
  if (s == 0.0f) return 0.0f;
  const float v = shape(*this, s) * stiffness;
  if (!std::isfinite(v)) return 0.0f;
  return slip < 0.0f ? -v : v;
}

}  // namespace engine
