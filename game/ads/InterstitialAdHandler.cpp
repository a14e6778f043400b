/*
 * Sets the ad-unit identifier for one placement's interstitial and reports, with log lines,
 * whether the held ad can be shown.
 */
#include "game/ads/InterstitialAdHandler.h"

#include "engine/core/Log.h"

namespace game {

void InterstitialAdHandler::SetAdUnitId(const std::string& id) {
  engine::log::info("Setting " + ToString(placement) + " Ad Unit ID to: " + id);
  // Takes effect at the next LoadAd; an ad already held is kept.
  adUnitId = id;
}

bool InterstitialAdHandler::IsReady() {
  engine::log::info("Checking if interstitial ad is ready for placement: " + ToString(placement));
  if (!_interstitialAd) {
    engine::log::info("isReady: No ad loaded");
    return false;
  }
  const bool ready = _interstitialAd->canShowAd();
  engine::log::info(std::string("isReady: ") + (ready ? "True" : "False"));
  return ready;
}

}  // namespace game
