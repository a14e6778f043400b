/*
 * Loads the next scene from the splash interstitial's close callback, which holds its own copy of
 * the scene name.
 */
#include "game/boot/SplashManager.h"

#include "engine/core/SceneManager.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdsAdapter.h"

namespace game {

void SplashManager::start() {
  AdsAdapter::showInterstitialWithDelayWithCloseEvent(
      [scene = sceneName] { engine::sceneManager().loadScene(scene); }, false, AdPlacement::InterstitialSplash, 1.0f);
}

}  // namespace game
