#pragma once
// The player's car's nitro settings and meter. For now it holds the start
// mark, which the race sets at the start signal (the launch leaves it alone);
// the meter comes with the nitro work.

#include "engine/core/Component.h"

namespace game {

class Nitro_Feature : public engine::Component {
 public:
  bool raceIsStarted = false;
};

}  // namespace game
