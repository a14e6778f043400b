#pragma once
// A speed-limit zone on a trigger volume: every physics step a tagged car
// inside it has its top speed capped (and an opponent's random nitro held
// back); the car gets its own top speed back when it leaves. Speeds in mph.

#include <string>

#include "engine/core/Component.h"

namespace game {

class Speed_Limiter : public engine::Component {
 public:
  std::string PlayerTag = "Player";
  float playerSpeed = 40;
  std::string RacerTag = "Racer";
  float racerSpeed = 40;

  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
