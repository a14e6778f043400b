#include "game/racing/vehicle/Crack_Trigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Crack_Trigger::onTriggerEnter(engine::Collider& other) {
  const engine::GameObject& entering = other.gameObject();
  if (!entering.compareTag(playerTag) && !entering.compareTag(racerTag)) return;
  // Every car that comes through pushes the pieces; only the first one breaks the prop.
  makePiecesPhysical();
  if (startDestroy) return;
  startDestroy = true;
  startSequence(breakAndRemove());
}

void Crack_Trigger::makePiecesPhysical() {
  for (const engine::Ref<engine::GameObject>& piece : crackRigids) {
    // Pieces already removed (or never set) are skipped.
    if (!piece) continue;
    if (!piece->getComponent<engine::Rigidbody>()) piece->addComponent<engine::Rigidbody>();
  }
}

engine::Sequence Crack_Trigger::breakAndRemove() {
  if (auto* sound = getComponent<engine::AudioSource>())
    sound->play();
  else
    engine::log::warning("Crack_Trigger has no audio source on its object; the prop breaks silently.", this);
  co_await engine::WaitForSeconds{destroyDelay};
  engine::destroy(&gameObject());
}

}  // namespace game
