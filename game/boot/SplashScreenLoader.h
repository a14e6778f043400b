#pragma once
// Keeps the screen awake and waits, in real time, for the remote
// configuration (at least minDisplaySeconds, at most 10 s) before it loads
// the next scene.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class Slider;
}

namespace game {

class SplashScreenLoader : public engine::Component {
 public:
  static constexpr float kTimeoutSeconds = 10;

  std::string nextSceneName = "Scenes/splashscreen";
  // 0 or less loads at once.
  float minDisplaySeconds = 0.5f;
  // Set to 0.1 while waiting.
  engine::Ref<engine::Slider> loadingSlider;

  void start() override;
  void onDestroy() override;

 private:
  engine::Sequence WaitForRemoteConfig();
  void LoadNext();

  int _prevSleepTimeout = 0;
  bool started_ = false;
};

}  // namespace game
