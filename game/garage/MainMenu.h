#pragma once
// A plain menu for scenes that need only two buttons: load a scene at once,
// and quit.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class MainMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Loading;

  // Shows the loading panel and loads the scene at the start of the next frame.
  void LoadLevel(const std::string& name);
  void Exit();
};

}  // namespace game
