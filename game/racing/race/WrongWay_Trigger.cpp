/*
 * Runs one sequence that exempts the opponents from collision once and then polls visibility. The
 * player's exits go up to the manager, which answers by setting this gate's collider mode and
 * showRenderer. A new wall is therefore solid at once but drawn only at the next poll.
 */
#include "game/racing/race/WrongWay_Trigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/racing/race/WrongWay_Manager.h"

namespace game {

void WrongWay_Trigger::start() { startSequence(run()); }

engine::Sequence WrongWay_Trigger::run() {
  // The race has created the cars by the end of the first frame.
  co_await engine::WaitForEndOfFrame{};
  // Each pair is set once, for the racers present at this moment.
  if (auto* box = getComponent<engine::BoxCollider>())
    for (engine::GameObject* racer : engine::GameObject::findGameObjectsWithTag("Racer"))
      for (engine::Collider* c : racer->getComponentsInChildren<engine::Collider>(true))
        engine::Physics::ignoreCollision(c, box);
  for (;;) {
    showIfNear();
    co_await engine::WaitForSeconds{1.0f};
  }
}

void WrongWay_Trigger::showIfNear() {
  auto* renderer = getComponent<engine::MeshRenderer>();
  if (!renderer) return;
  // Hidden unless every test passes: the flag, a player in the scene, and a distance strictly
  // under the limit, so exactly 70 m hides it.
  bool show = false;
  if (showRenderer)
    if (engine::GameObject* player = engine::GameObject::findWithTag("Player"))
      show = engine::Vector3::distance(player->transform().position(), transform().position()) < kShowDistance;
  renderer->setEnabled(show);
}

void WrongWay_Trigger::onTriggerExit(engine::Collider& other) {
  // The tag is read from the collider's own object, not from its parents.
  if (!other.gameObject().compareTag("Player")) return;
  if (auto* manager = getComponentInParent<WrongWay_Manager>()) manager->Select_Trigger(blockerID);
}

}  // namespace game
