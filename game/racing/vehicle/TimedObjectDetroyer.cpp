/*
 * Waits in a sequence started with the component, then destroys the whole object rather than just
 * this component.
 */
#include "game/racing/vehicle/TimedObjectDetroyer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void TimedObjectDetroyer::start() { startSequence(destroyLater()); }

engine::Sequence TimedObjectDetroyer::destroyLater() {
  co_await engine::WaitForSeconds{destroyTime};
  engine::destroy(&gameObject());
}

}  // namespace game
