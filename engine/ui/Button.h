#pragma once
// A push button: onClick runs when a press and release land on it (and a drag
// did not take the press over), while it is interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Button();

  UiEvent<> onClick;

  void onPointerClick(PointerEventData& e) override;
};

}  // namespace engine
