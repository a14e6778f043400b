#pragma once
// The customisation parts a player can fit, made by code to sit on the
// detailed body: spoilers, roof pieces and decals. Design 0 of each is the
// stock car (nothing fitted), so it has no mesh.

#include <memory>

#include "content/cars/detail/CarDetailMesh.h"

namespace engine {
class Mesh;
}

namespace content {

inline constexpr int kSpoilerDesignCount = 5;  // none, lip, ducktail, wing, twin wing
inline constexpr int kRoofDesignCount = 4;     // none, scoop, rack, light bar
inline constexpr int kDecalDesignCount = 4;    // none, racing stripes, side stripe, roundels

// Sub-meshes of a part, in the order of its materials.
enum CarPartPart : int { kPartPaint = 0, kPartTrim = 1, kPartLight = 2, kPartPartCount = 3 };

// Null for design 0 and outside the designs.
std::shared_ptr<engine::Mesh> makeSpoilerMesh(const CarOutline& outline, int design);
std::shared_ptr<engine::Mesh> makeRoofMesh(const CarOutline& outline, int design);
// Decals: kPartPaint is the stripe colour, kPartTrim its dark edge.
std::shared_ptr<engine::Mesh> makeDecalMesh(const CarOutline& outline, int design);

}  // namespace content
