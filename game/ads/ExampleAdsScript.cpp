/*
 * Plays the banner, interstitial and rewarded calls in a fixed order paced by timed waits alone,
 * so no step depends on the outcome of the one before.
 */
#include "game/ads/ExampleAdsScript.h"

#include "engine/core/Log.h"
#include "game/ads/AdsAdapter.h"
#include "game/startup/FirebaseManager.h"

namespace game {

engine::Sequence ExampleAdsScript::adsDemoExample() {
  AdsAdapter::showBanner();
  co_await engine::WaitForSeconds{3.0f};
  AdsAdapter::hideBanner();
  co_await engine::WaitForSeconds{1.0f};
  AdsAdapter::showInterstitial(AdPlacement::InterstitialDefault);
  co_await engine::WaitForSeconds{10.0f};
  AdsAdapter::showRewardedVideo([] { engine::log::info("rewarded video reward given"); }, nullptr);
  FirebaseManager::LogEvent("log event");
}

}  // namespace game
