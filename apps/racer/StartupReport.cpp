/*
 * Gathers the start-up state of analytics, remote configuration and ads into one JSON object, read
 * afresh from the game's own accessors at each call.
 */
#include "apps/racer/StartupReport.h"

#include "game/ads/AdMobAdsManager.h"
#include "game/ads/FullscreenAdState.h"
#include "game/startup/FirebaseManager.h"

namespace racer {

nlohmann::json startupReport() {
  // The provider may be null; the check before IsReady() then reports false.
  const game::IRemoteConfigProvider* provider = game::FirebaseManager::RemoteConfigProvider();
  return {
      {"analyticsInitialized", game::FirebaseManager::IsInitialized()},
      {"analyticsFailed", game::FirebaseManager::InitFailed()},
      {"remoteConfigReady", provider && provider->IsReady()},
      {"adsSdkInitialized", game::AdMobAdsManager::SdkInitialized()},
      {"fullscreenCooldownEnabled", game::FullscreenAdState::ResolveCooldownEnabled()},
      {"fullscreenCooldownSeconds", game::FullscreenAdState::ResolveCooldownSeconds()},
  };
}

}  // namespace racer
