/*
 * Polls once a frame for the remote configuration and then loads the next scene. start() either
 * loads at once or launches the sequence, which ends through LoadNext on both of its ways out. The
 * sleep setting is held from start() to onDestroy().
 */
#include "game/boot/SplashScreenLoader.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/startup/FirebaseManager.h"

namespace game {

void SplashScreenLoader::start() {
  _prevSleepTimeout = engine::Screen::sleepTimeout();
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
  started_ = true;
  if (minDisplaySeconds <= 0) {
    LoadNext();
    return;
  }
  startSequence(WaitForRemoteConfig());
}

void SplashScreenLoader::onDestroy() {
  // Without start() there is no saved setting to put back.
  if (!started_) return;
  engine::Screen::setSleepTimeout(_prevSleepTimeout == 0 ? engine::Screen::kSystemSetting : _prevSleepTimeout);
}

void SplashScreenLoader::LoadNext() { engine::sceneManager().loadScene(nextSceneName); }

engine::Sequence SplashScreenLoader::WaitForRemoteConfig() {
  if (loadingSlider) loadingSlider->setValue(0.1f);
  float timer = 0;
  for (bool first = true;; first = false) {
    // Tested before readiness, so the time-out wins when both fall in one frame, and a
    // minDisplaySeconds above 10 still ends at 10 s.
    if (!first && timer >= kTimeoutSeconds) {
      engine::log::warning("Splash timeout reached. Continuing anyway.", this);
      LoadNext();
      co_return;
    }
    IRemoteConfigProvider* provider = FirebaseManager::RemoteConfigProvider();
    if (timer >= minDisplaySeconds && provider && provider->IsReady()) {
      engine::log::info("Remote config process done. Loading next scene.", this);
      LoadNext();
      co_return;
    }
    // Real time, so the wait runs on while the game is paused.
    timer += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
}

}  // namespace game
