/*
 * Polls a slider once a frame and changes scene when it is full.
 */
#include "game/boot/LoadNextScene.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"

namespace game {

void LoadNextScene::start() { startSequence(WatchSlider()); }

engine::Sequence LoadNextScene::WatchSlider() {
  for (;;) {
    // An unassigned slider just keeps the loop waiting.
    if (slider && slider->value() >= 1) {
      engine::sceneManager().loadScene(kNextScene);
      co_return;
    }
    co_await engine::WaitForEndOfFrame{};
  }
}

}  // namespace game
