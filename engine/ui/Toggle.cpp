/*
 * Holds an on/off state, shows it through a graphic's alpha and keeps it consistent with an
 * optional group. Clicks and both setters end in set, which asks the group's rules first, then
 * stores, redraws, switches the others off and notifies last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/EventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::Toggle() {
  setName("Toggle");
  onValueChanged.setContext(this);
}

void Toggle::setIsOn(bool on) { set(on, true); }

void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
  ToggleGroup* g = group_.get();
  // The last one on in a group that allows no switch-off stays on.
  if (!on && isOn_ && g && g->isActiveAndEnabled() && !g->allowSwitchOff()) {
    bool otherOn = false;
    // activeToggles includes this toggle, which is still on here, so it has to be skipped.
    for (Toggle* t : g->activeToggles())
      if (t != this) otherOn = true;
    if (!otherOn) return;
  }
  if (isOn_ == on) return;
  isOn_ = on;
  showGraphic();
  // isOn_ is already stored, so the others' off events see this toggle on, and they come before
  // its own on event. The others are set to off and do not reach this call, so it does not
  // recurse. An inactive group still gets it.
  if (on && g) g->notifyToggleOn(this, notify);
  if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::setGraphic(Graphic* g) {
  graphic_ = g;
  showGraphic();
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic_.get()) g->setAlphaFactor(isOn_ ? 1.0f : 0.0f);
}

void Toggle::setGroup(ToggleGroup* group) {
  if (group_.get() == group) return;
  if (ToggleGroup* old = group_.get()) old->unregisterToggle(this);
  group_ = group;
  if (group) {
    group->registerToggle(this);
    // Joining while on raises the others' events, but not this toggle's, whose value has not
    // changed.
    if (isOn_) group->notifyToggleOn(this, true);
  }
}

void Toggle::onPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isInteractable()) return;
  setIsOn(!isOn_);
}

void Toggle::onDestroy() {
  if (ToggleGroup* g = group_.get()) g->unregisterToggle(this);
}

}  // namespace engine
