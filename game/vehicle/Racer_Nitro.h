#pragma once
// An opponent's random nitro. For now it holds the start mark that the
// launch sets; the boost itself comes with the nitro work.

#include "engine/core/Component.h"

namespace game {

class Racer_Nitro : public engine::Component {
 public:
  // The launch after the start is over; no boost before.
  bool raceIsStarted = false;
};

}  // namespace game
