#pragma once
// One checkpoint volume (a trigger, below the Checkpoint_Manager). A car
// that enters it records the checkpoint and heads for the next one; the
// half-way checkpoint opens the car's lap gate, and checkpoint 0 counts a
// lap through an open gate, closes it, and reports the car's finish once it
// is past the race's last lap.

#include <string>

#include "engine/core/Component.h"

namespace game {

class Checkpoint_Trigger : public engine::Component {
 public:
  std::string PlayerTag = "Player";
  std::string RacerTag = "Racer";
  int currentCheckpoint = 0;  // this checkpoint's index in the list

  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool loggedRecord_ = false;
  bool loggedList_ = false;
  bool loggedRace_ = false;
};

}  // namespace game
