#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off
// (each raising its change event). Without allowSwitchOff the one that is on
// stays on when clicked.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  bool anyTogglesOn() const;
  std::vector<Toggle*> activeToggles() const;
  std::vector<Toggle*> toggles() const;
  // Turns every toggle off, raising their events only when sendCallback.
  void setAllTogglesOff(bool sendCallback = true);

 private:
  friend class Toggle;
  void registerToggle(Toggle* t);
  void unregisterToggle(Toggle* t);
  void notifyToggleOn(Toggle* t, bool sendCallback);

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
