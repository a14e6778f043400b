/*
 * Numbers and hides the gates at start, then reacts to the exits that the triggers report by
 * opening every gate and closing one. A gate's list index is the id both classes share, so the
 * list must keep its order after start. Drawing is left to the triggers: this code only sets
 * showRenderer, which they check on their own timer.
 */
#include "game/racing/race/WrongWay_Manager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/racing/race/WrongWay_Trigger.h"

namespace game {

namespace {

// Active descendants, depth first.
void collect(engine::Transform& parent, std::vector<engine::Ref<engine::GameObject>>& out) {
  for (engine::Transform* child : parent.children()) {
    // Skipping an inactive object also skips everything below it.
    if (!child->gameObject().activeInHierarchy()) continue;
    out.push_back(&child->gameObject());
    collect(*child, out);
  }
}

}  // namespace

void WrongWay_Manager::start() {
  blockers.clear();
  collect(transform(), blockers);
  for (std::size_t k = 0; k < blockers.size(); ++k) {
    engine::GameObject& g = *blockers[k];
    auto* trigger = g.getComponent<WrongWay_Trigger>();
    auto* renderer = g.getComponent<engine::MeshRenderer>();
    // An incomplete blocker is reported but keeps its place in the list, so the numbers of later
    // gates don't shift.
    if (!trigger || !renderer || !g.getComponent<engine::BoxCollider>())
      engine::log::error("Wrong-way blocker " + g.name() +
                             " needs a box collider, a mesh renderer and a WrongWay_Trigger.",
                         &g);
    if (trigger) trigger->blockerID = static_cast<int>(k);
    if (renderer) renderer->setEnabled(false);
  }
}

void WrongWay_Manager::Select_Trigger(int id) {
  const int count = static_cast<int>(blockers.size());
  // With no blockers, count is 0 and every id is refused, so the index further down is valid.
  if (id < 0 || id >= count) {
    engine::log::error("Wrong-way blocker " + std::to_string(id) + " is not one of the " + std::to_string(count) +
                           " blockers; the walls stay as they are.",
                       this);
    return;
  }
  // Opening all the gates first means the previous wall needn't be tracked.
  for (auto& ref : blockers) {
    if (!ref) continue;
    if (auto* box = ref->getComponent<engine::BoxCollider>()) box->setIsTrigger(true);
    if (auto* trigger = ref->getComponent<WrongWay_Trigger>()) trigger->showRenderer = false;
  }
  // The gate behind is id - 1, wrapping at the start of the loop: with five gates, leaving 3
  // closes 2, and leaving 0 closes 4.
  if (engine::GameObject* wall = blockers[static_cast<std::size_t>(id == 0 ? count - 1 : id - 1)].get()) {
    if (auto* box = wall->getComponent<engine::BoxCollider>()) box->setIsTrigger(false);
    if (auto* trigger = wall->getComponent<WrongWay_Trigger>()) trigger->showRenderer = true;
  }
  currentBlocker = id;
}

}  // namespace game
