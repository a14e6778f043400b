/*
 * Tracks hover, press and interactability and turns them into one tint on a target graphic.
 * Pointer handlers and setters change the flags and then call applyState, which asks currentState
 * for the state and picks its colour. Any new code that changes a flag must do the same, since
 * nothing polls for changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::setInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  // Dropping the press keeps the widget from showing as pressed when it is turned on again; hover
  // is kept, as the pointer may still be there.
  if (!on) pressed_ = false;
  applyState();
}

bool Selectable::isInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Selectable::setColors(const ColorBlock& colors) {
  colors_ = colors;
  applyState();
}

void Selectable::setTargetGraphic(Graphic* g) {
  // The graphic being replaced would otherwise keep the tint of the last state.
  if (Graphic* old = targetGraphic_.get(); old && old != g) old->setTint(Color::white());
  targetGraphic_ = g;
  applyState();
}

SelectionState Selectable::currentState() const {
  if (!isInteractable()) return SelectionState::Disabled;
  // Pressed needs the pointer over the widget: dragging off shows Normal, and coming back with the
  // button held shows Pressed again.
  if (pressed_ && hovered_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::applyState() {
  Graphic* g = targetGraphic_.get();
  if (!g) return;
  switch (currentState()) {
    case SelectionState::Normal: g->setTint(colors_.normalColor); break;
    case SelectionState::Highlighted: g->setTint(colors_.highlightedColor); break;
    case SelectionState::Pressed: g->setTint(colors_.pressedColor); break;
    case SelectionState::Disabled: g->setTint(colors_.disabledColor); break;
  }
}

void Selectable::select() {
  // The alreadySelecting check avoids starting a selection while the event system is in the middle
  // of another.
  if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting())
    es->setSelectedGameObject(&gameObject());
}

void Selectable::onPointerEnter(PointerEventData&) {
  hovered_ = true;
  applyState();
}

void Selectable::onPointerExit(PointerEventData&) {
  hovered_ = false;
  applyState();
}

void Selectable::onPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (isInteractable()) select();
  pressed_ = true;
  applyState();
}

void Selectable::onPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pressed_ = false;
  applyState();
}

void Selectable::onSelect(BaseEventData&) {}
void Selectable::onDeselect(BaseEventData&) {}

void Selectable::awake() {
  // A graphic assigned before awake is kept; the object's own is just the fallback.
  if (!targetGraphic_) targetGraphic_ = getComponent<Graphic>();
  applyState();
}

void Selectable::onEnable() { applyState(); }

void Selectable::onDisable() {
  hovered_ = false;
  pressed_ = false;
  // Sets the normal colour directly, because applyState would choose the disabled one for a
  // component that is not active and enabled. The flags are cleared so that enabling does not
  // bring back an old hover or press.
  if (Graphic* g = targetGraphic_.get()) g->setTint(colors_.normalColor);
}

}  // namespace engine
