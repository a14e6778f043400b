#pragma once
// Spins its own object about its local axes: each frame by dir x speed x
// the frame's game time, in degrees (x, y, z Euler angles). A paused game
// stops it; dir zero keeps it still. For turning signs and windmills.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace game {

class Rotator : public engine::Component {
 public:
  // The object turned; its own object once it starts.
  engine::Ref<engine::GameObject> target;
  engine::Vector3 dir{0, 0, 0};  // axis weights per local axis
  float speed = 100;             // degrees per second per unit of dir

  void start() override;
  void update() override;
};

}  // namespace game
