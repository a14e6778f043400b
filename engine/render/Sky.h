#pragma once
// The procedural sky's colour for a view direction, as the sky pass draws it:
// above the horizon it blends from "_HorizonColor" to "_SkyColor" (pure sky
// colour from 0.4 of the way up), below it to "_GroundColor"; a sun disk of
// angular radius "_SunSize" (radians, 0 hides it) sits opposite the sun's
// direction of travel.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Material;

struct SkyColors {
  Color sky{0.35f, 0.55f, 0.85f, 1.0f};
  Color horizon{0.75f, 0.82f, 0.9f, 1.0f};
  Color ground{0.35f, 0.33f, 0.3f, 1.0f};
  float sunSize = 0.0f;  // radians
};

SkyColors skyColorsOf(const Material& m);
// dir: unit view direction; sunTravel: the sun light's forward (unit, or
// zero for no sun); sunColor: its colour times intensity.
Color skyColorAt(const SkyColors& sky, const Vector3& dir, const Vector3& sunTravel,
                 const Color& sunColor);

}  // namespace engine
