#pragma once
// The wrong-way blockers of a track: invisible gates across the road, its
// descendants in driving order. When the player's car leaves one, the gate
// just behind it becomes a solid wall (drawn when the player is near) and
// every other gate lets cars through, so the player cannot drive the track
// backwards. Opponents pass through all of them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class WrongWay_Manager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> blockers;  // index = blocker number
  int currentBlocker = 0;  // the number last reported

  // The player's car has left blocker id.
  void Select_Trigger(int id);

  void start() override;
};

}  // namespace game
