#pragma once
// Turns the turntable and the display car standing on it (the object tagged
// "Player") about the table's upright axis, at a steady rate of game time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace content::detail {

class Turntable : public engine::Component {
 public:
  float degreesPerSecond = 12.0f;
  // The part that turns (the disc and its marks).
  engine::Ref<engine::GameObject> platter;

  void update() override;

 private:
  engine::Ref<engine::GameObject> car_;
};

}  // namespace content::detail
