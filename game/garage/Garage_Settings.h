#pragma once
// On every car template: in the garage the car is a display piece, so at
// creation it switches off the car's race behaviour (progress, computer
// driver, camera switch, sound) and holds its clutch. Elsewhere it does
// nothing.

#include "engine/core/Component.h"

namespace game {

class Garage_Settings : public engine::Component {
 public:
  void awake() override;
};

}  // namespace game
