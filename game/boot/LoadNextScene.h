#pragma once
// Watches a slider and loads "Splash Scene" once it is full. It never moves
// the slider itself.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class Slider;
}

namespace game {

class LoadNextScene : public engine::Component {
 public:
  static constexpr const char* kNextScene = "Splash Scene";

  engine::Ref<engine::Slider> slider;

  void start() override;

 private:
  engine::Sequence WatchSlider();
};

}  // namespace game
