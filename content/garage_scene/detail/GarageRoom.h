#pragma once
// The showroom the garage's car stands in: a tiled floor, walls with a
// roller door and light strips, props along the walls, a lit turntable in
// the middle, the camera and the camera views of the car selection.

#include "engine/core/GameObject.h"

namespace content::detail {

struct GarageRoom {
  engine::GameObject* camera = nullptr;
  engine::GameObject* spawnPoint = nullptr;  // on the turntable
  // Default, spoiler, rims, neon, hood, colour, suspension.
  engine::GameObject* views[7] = {};
};

GarageRoom buildGarageRoom();

}  // namespace content::detail
