#pragma once
// Removes its object (with its children) destroyTime seconds of scaled game
// time after it starts; for short-lived effects.

#include "engine/core/Component.h"

namespace game {

class TimedObjectDetroyer : public engine::Component {
 public:
  float destroyTime = 3.0f;  // s

  void start() override;

 private:
  engine::Sequence destroyLater();
};

}  // namespace game
