/*
 * Keeps a list of references to member toggles and switches them through Toggle::set. Toggles
 * register themselves, and set calls back into notifyToggleOn when one goes on. The loops that
 * switch toggles run over a copied list, so a listener that changes membership does not disturb
 * them.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_)
    if (Toggle* t = r.get()) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

void ToggleGroup::setAllTogglesOff(bool sendCallback) {
  const bool keep = allowSwitchOff_;
  // Toggle::set refuses to switch off the last one on unless this is true, so it is lifted for the
  // loop.
  allowSwitchOff_ = true;
  for (Toggle* t : toggles()) t->set(false, sendCallback);
  allowSwitchOff_ = keep;
}

void ToggleGroup::registerToggle(Toggle* t) {
  for (const auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::unregisterToggle(Toggle* t) {
  // Also drops entries whose toggle no longer exists.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::notifyToggleOn(Toggle* on, bool sendCallback) {
  const bool keep = allowSwitchOff_;
  allowSwitchOff_ = true;  // the others may go off now that one is on
  for (Toggle* t : toggles())
    if (t != on) t->set(false, sendCallback);
  allowSwitchOff_ = keep;
}

}  // namespace engine
