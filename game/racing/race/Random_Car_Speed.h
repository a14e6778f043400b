#pragma once
// A new random top speed for the car from its start and then every
// delayInterval seconds: maxSpeed and originalMaxSpeed both take a uniform
// draw from speedMin..speedMax (mph). A speed-limit zone overrides maxSpeed
// while the car is inside it.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace game {

class Random_Car_Speed : public engine::Component {
 public:
  float delayInterval = 5;  // s
  float speedMin = 40;      // mph
  float speedMax = 110;

  void start() override;

 private:
  engine::Sequence draws();
};

}  // namespace game
