#pragma once
// An on/off switch. A click flips it (in a group that allows no switch-off, a
// click on the one that is on keeps it on). setIsOn raises onValueChanged
// only when the value changes; setIsOnWithoutNotify never does; code raises
// the event itself with onValueChanged.invoke(value).

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle();

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  UiEvent<bool> onValueChanged;

  // The checkmark: fully shown when on, hidden when off.
  Graphic* graphic() const { return graphic_.get(); }
  void setGraphic(Graphic* g);
  ToggleGroup* group() const { return group_.get(); }
  // Joins a group (null leaves it); joining while on turns the others off.
  void setGroup(ToggleGroup* group);

  void onPointerClick(PointerEventData& e) override;
  void onDestroy() override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void showGraphic();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
