#pragma once
// A plain lap line: every car that leaves it gains a lap, with no gate and
// no finish. For tracks that do not count laps at checkpoint 0.

#include <string>

#include "engine/core/Component.h"

namespace game {

class Lap_Trigger : public engine::Component {
 public:
  std::string PlayerTag = "Player";
  std::string RacerTag = "Racer";

  void onTriggerExit(engine::Collider& other) override;

 private:
  bool loggedRecord_ = false;
};

}  // namespace game
