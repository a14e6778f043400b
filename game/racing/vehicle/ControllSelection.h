#pragma once
// Menu buttons that choose the control scheme and move on to a scene.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Tervane {

class ControllSelection : public engine::Component {
 public:
  // Saves "ControlType" as given: 0 arrows, 1 joystick, 2 tilt.
  void SelectControl(int id);
  void SetFalse(engine::GameObject* target);
  void LoadLevel(const std::string& levelName);
};

}  // namespace Tervane
