#pragma once
// The computer driver every car carries (the player's too). For now it holds
// the car's ground-ray origin, which the car component and the chase cameras
// read; the driving itself comes with the race.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Car_AI : public engine::Component {
 public:
  // Origin of the obstacle rays and of the car's ground ray.
  engine::Ref<engine::GameObject> rayPosition;
};

}  // namespace game
