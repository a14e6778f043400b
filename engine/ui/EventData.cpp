/*
 * Asks the event system on each call, so events cache no selection.
 */
#include "engine/ui/EventData.h"

#include "engine/ui/EventSystem.h"

namespace engine {

GameObject* BaseEventData::selectedObject() const {
  return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
}

}  // namespace engine
