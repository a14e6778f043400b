/*
 * Answers ad requests with a log line and calls the given callbacks at once, so game flow waiting
 * on an ad can continue. The callbacks run before the method returns, on the caller's stack.
 */
#include "game/ads/DummyAdsManager.h"

#include "engine/core/Log.h"

namespace game {

void DummyAdsManager::Initialize() { engine::log::info("[DummyAds] Initialized"); }

void DummyAdsManager::ShowInterstitial(AdPlacement placement) {
  engine::log::info("[DummyAds] Show interstitial (" + ToString(placement) + ")");
}

void DummyAdsManager::ShowInterstitialWithPostCloseEvent(Action postCloseEvent, AdPlacement placement) {
  engine::log::info("[DummyAds] Show interstitial (" + ToString(placement) + "), invoking close event immediately");
  // Calling an empty std::function would throw, so an absent callback is skipped.
  if (postCloseEvent) postCloseEvent();
}

void DummyAdsManager::ShowAppOpenWithPostCloseEvent(Action postCloseEvent) {
  engine::log::info("[DummyAds] Show app open, invoking close event immediately");
  if (postCloseEvent) postCloseEvent();
}

void DummyAdsManager::ShowRewarded(Action onAdResult, Action closeEvent) {
  engine::log::info("[DummyAds] Show rewarded, granting reward immediately");
  // The result is delivered before the close, so a close handler can count on the reward having
  // been handled.
  if (onAdResult) onAdResult();
  if (closeEvent) closeEvent();
}

void DummyAdsManager::ShowAppOpen() { engine::log::info("[DummyAds] Show app open"); }

}  // namespace game
