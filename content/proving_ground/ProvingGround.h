#pragma once
// "Proving Ground": a test area for the cars. Off-road ground, an asphalt
// loop, a long asphalt straight, walls round the edge, a camera and one car
// tagged "Player" (the saved car choice) at the start of the straight.
// With "--drive-test" on the command line a scripted driver takes every car
// of the list down the straight and reports its figures.

#include "engine/math/Quaternion.h"

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kProvingGroundSceneName = "Proving Ground";

void buildProvingGround(engine::Scene& scene);

// Where the player's car stands: the start of the straight, facing along it.
engine::Vector3 provingGroundStart();
// The straight runs along +z at x = provingGroundStraightX() up to this z.
float provingGroundStraightX();
float provingGroundStraightEnd();

}  // namespace content
