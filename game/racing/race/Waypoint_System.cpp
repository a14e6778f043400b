/*
 * Walks the child tree recursively, renaming and listing an object before its children, with one
 * counter shared by all depths.
 */
#include "game/racing/race/Waypoint_System.h"

#include <string>

#include "engine/core/GameObject.h"

namespace game {

namespace {

void collect(engine::Transform& parent, std::vector<engine::Ref<engine::GameObject>>& out, int& index) {
  for (engine::Transform* child : parent.children()) {
    engine::GameObject& g = child->gameObject();
    // An inactive object drops out with its whole subtree and uses up no number.
    if (!g.activeSelf()) continue;
    g.setName("Way " + std::to_string(index++));
    out.push_back(&g);
    collect(*child, out, index);
  }
}

}  // namespace

void Waypoint_System::rebuild() {
  waypoints.clear();
  index = 0;
  collect(transform(), waypoints, index);
}

}  // namespace game
