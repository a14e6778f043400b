#pragma once
// The race's car templates, built from the car list: the player's by car
// number, and the opponents, each a driver of its own on one of the cars.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace game {
class Shake_Utility;
}

namespace content {

// The racer name of the player's templates; the saved name replaces it.
inline constexpr const char* kPlayerRacerName = "Player";

// One template per car of the list, index = car number, tagged "Player";
// the chase camera's presets and the camera shake come with it. With an
// autopilotSpeed (mph, above 0) the car gets a computer driver's random top
// speed, so that driving itself it is one of the field.
std::vector<std::shared_ptr<engine::Prefab>> playerCarTemplates(engine::Ref<game::Shake_Utility> shake,
                                                                float autopilotSpeed = 0);

// One template per opponent of the largest field, tagged "Racer", each with
// a driver name of its own, so names never repeat on a grid, and a random
// top speed just below raceSpeed (mph) or its car's own top speed.
std::vector<std::shared_ptr<engine::Prefab>> opponentCarTemplates(engine::Ref<game::Shake_Utility> shake,
                                                                  float raceSpeed);

}  // namespace content
