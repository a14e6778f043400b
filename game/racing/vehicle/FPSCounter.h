#pragma once
// A smoothed frames-per-second label, shown only when the player has
// switched it on in the settings ("Show FPS" saved as 3). The choice is read
// once when the scene starts.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class FPSCounter : public engine::Component {
 public:

  float SmoothSpeed = 1;  // smoothing rate, per second
  float fps = 0;          // this frame's rate
  float smoothFps = 0;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> panel;  // the label's panel

  void start() override;
  void update() override;
};

}  // namespace game
