/*
 * Takes one interstitial ad unit through load, hold, show and destroy. LoadAd raises the in-flight
 * flag and gives the SDK a callback, whose answer onMainThread passes to OnAdLoaded. That lowers
 * the flag and, if the answer is accepted, stores the ad and registers its event logging. ShowAd
 * works only on an ad stored this way.
 */
#include "game/ads/InterstitialAdController.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/ads/detail/AdEventLines.h"
#include "game/ads/detail/AdUnitLines.h"

namespace game {

using ads_detail::onMainThread;
using ads_detail::unitLine;

namespace {
constexpr const char* kPrefix = "Interstitial ad";
}

void InterstitialAdController::LoadAd(AdPlacement) {
  if (_isLoading.load()) {
    engine::log::info(unitLine(kPrefix, adUnitId, " load already in progress, skipping duplicate request."));
    return;
  }
  // The held ad goes before the new request starts, so ShowAd returns false until an answer brings
  // the next one.
  if (_interstitialAd) DestroyAd();
  engine::log::info("Loading interstitial ad [AdUnitId: " + adUnitId + "].");
  // Has to return before the in-flight flag goes up: with no request made, no answer would lower
  // it and later loads would be skipped.
  if (ads_detail::isBlank(adUnitId)) {
    engine::log::error("Interstitial Ad Unit ID missing.");
    loadFailed_.store(true);
    return;
  }
  _isLoading.store(true);
  loadFailed_.store(false);
  // The callback holds a Ref instead of a raw this, since the answer may come after the controller
  // is gone.
  engine::Ref<InterstitialAdController> self(this);
  engine::InterstitialAd::load(adUnitId, engine::AdRequest{},
                               [self](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
                                 onMainThread(self, [ad = std::move(ad), error](InterstitialAdController& c) mutable {
                                   c.OnAdLoaded(std::move(ad), error);
                                 });
                               });
}

void InterstitialAdController::OnAdLoaded(std::shared_ptr<engine::InterstitialAd> ad,
                                          std::optional<engine::AdError> error) {
  // Lowered before the answer is judged, so a failed load does not block the next one.
  _isLoading.store(false);
  if (!ads_detail::acceptLoadedAd(kPrefix, adUnitId, ad, error, loadFailed_)) return;
  _interstitialAd = std::move(ad);
  RegisterEventHandlers(*_interstitialAd);
}

bool InterstitialAdController::ShowAd() {
  if (_interstitialAd && _interstitialAd->canShowAd()) {
    engine::log::info("Showing interstitial ad [AdUnitId: " + adUnitId + "].");
    _interstitialAd->show();
    return true;
  }
  engine::log::error(unitLine(kPrefix, adUnitId, " is not ready yet."));
  return false;
}

void InterstitialAdController::DestroyAd() {
  if (!_interstitialAd) return;
  engine::log::info("Destroying interstitial ad.[AdUnitId: " + adUnitId + "] ");
  _interstitialAd->destroy();
  _interstitialAd.reset();
}

void InterstitialAdController::LogResponseInfo() {
  if (_interstitialAd) engine::log::info(_interstitialAd->responseInfo().toString());
}

void InterstitialAdController::RegisterEventHandlers(engine::InterstitialAd& ad) {
  ads_detail::logAdEvents(*this, ad, kPrefix, &InterstitialAdController::adUnitId);
}

}  // namespace game
