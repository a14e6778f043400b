#pragma once
// A computer driver's path, on the object the drivers find by name: the
// ordered waypoints, a loop. rebuild() makes the list from the object's
// active descendants, depth first, and names them "Way 0", "Way 1", ...;
// a scene builder calls it once, the race uses the list as it stands.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Waypoint_System : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> waypoints;
  int index = 0;  // counter of the rebuild

  void rebuild();
};

}  // namespace game
