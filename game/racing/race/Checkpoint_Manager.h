#pragma once
// The track's checkpoints in driving order, checkpoint 0 the start/finish
// line. Each checkpoint volume below it carries a Checkpoint_Trigger.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Checkpoint_Manager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> checkpoints;
};

}  // namespace game
