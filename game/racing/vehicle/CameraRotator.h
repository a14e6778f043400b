#pragma once
// Turns its object (a camera, as a rule) about the world's vertical axis
// through the target, position and orientation together.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CameraRotator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float speed = 20;  // degrees per second

  void update() override;
};

}  // namespace game
