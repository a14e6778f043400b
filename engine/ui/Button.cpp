/*
 * Runs onClick for a left click while the button is interactable, and ignores other clicks.
 */
#include "engine/ui/Button.h"

#include "engine/ui/EventData.h"

namespace engine {

Button::Button() {
  setName("Button");
  onClick.setContext(this);
}

void Button::onPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isInteractable()) return;
  onClick.invoke();
}

}  // namespace engine
