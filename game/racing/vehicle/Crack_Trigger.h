#pragma once
// Makes a prop breakable: when a car enters the prop's trigger, its pieces get
// rigid bodies (they fall and can be pushed), the prop's audio source plays
// once and the prop removes itself, children and all, destroyDelay seconds
// (scaled game time) after the first entry.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class Crack_Trigger : public engine::Component {
 public:
  std::string playerTag = "Player";  // the player's car
  std::string racerTag = "Racer";    // the opponents
  float destroyDelay = 5.0f;         // s from the break to the removal
  bool startDestroy = false;         // the break has begun
  std::vector<engine::Ref<engine::GameObject>> crackRigids;  // pieces that become physical

  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence breakAndRemove();
  void makePiecesPhysical();
};

}  // namespace game
