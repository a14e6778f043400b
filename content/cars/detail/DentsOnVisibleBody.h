#pragma once
// On a car whose detailed visual replaced its body, the dents go to the body
// the player sees: when the car wakes (after the visual), the car's damage
// takes the mesh of the car controller's body.

#include "engine/core/Component.h"

namespace content {

class DentsOnVisibleBody : public engine::Component {
 public:
  void awake() override;
};

}  // namespace content
