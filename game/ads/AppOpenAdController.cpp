/*
 * Loads, holds and shows one app-open ad, and turns a return to the foreground into a request to
 * the ads facade. LoadAd drops the held ad and asks the SDK for another; the answer reaches
 * OnAdLoaded through the main-thread queue, and ShowAd can use the ad until it expires. The
 * foreground path touches no held ad itself: the listener added in awake and removed in onDestroy
 * only queues a call to the facade.
 */
#include "game/ads/AppOpenAdController.h"

#include <ctime>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/AdvertisingService.h"
#include "game/ads/AdsAdapter.h"
#include "game/ads/FullscreenAdState.h"
#include "game/ads/detail/AdEventLines.h"
#include "game/ads/detail/AdUnitLines.h"
#include "game/startup/MainThreadDispatcher.h"

namespace game {

using ads_detail::onMainThread;
using ads_detail::unitLine;

namespace {
constexpr const char* kPrefix = "App open ad";
}

AppOpenAdController::LocalTime AppOpenAdController::DeviceLocalTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return now;
  // Shifts the clock by the zone's offset from UTC: at UTC+2 tm_gmtoff is 7200, so 10:00 UTC
  // becomes a point reading 12:00.
  return now + std::chrono::seconds(local.tm_gmtoff);
}

void AppOpenAdController::awake() {
  appStateListener_ = engine::AdvertisingService::instance().onAppStateChanged.add(&OnAppStateChanged);
}

void AppOpenAdController::onDestroy() {
  engine::AdvertisingService::instance().onAppStateChanged.remove(appStateListener_);
  appStateListener_ = 0;
}

void AppOpenAdController::LoadAd() {
  if (_isLoading.load()) {
    engine::log::info(unitLine(kPrefix, adUnitId, " load already in progress, skipping duplicate request."));
    return;
  }
  // The old ad goes before the identifier is checked, so a load with a blank identifier also
  // leaves nothing held.
  if (_appOpenAd) DestroyAd();
  engine::log::info("Loading app open ad [AdUnitId: " + adUnitId + "].");
  if (ads_detail::isBlank(adUnitId)) {
    engine::log::error("App Open Ad Unit ID missing.");
    loadFailed_.store(true);
    return;
  }
  // Raised before the SDK call, so a second LoadAd made before the answer is turned away.
  _isLoading.store(true);
  loadFailed_.store(false);
  engine::Ref<AppOpenAdController> self(this);
  engine::AppOpenAd::load(adUnitId, engine::AdRequest{},
                          [self](std::shared_ptr<engine::AppOpenAd> ad, std::optional<engine::AdError> error) {
                            // The SDK's callback changes no member; it only passes the answer on.
                            // The inner lambda is mutable because it gives its ad away.
                            onMainThread(self, [ad = std::move(ad), error](AppOpenAdController& c) mutable {
                              c.OnAdLoaded(std::move(ad), error);
                            });
                          });
}

void AppOpenAdController::OnAdLoaded(std::shared_ptr<engine::AppOpenAd> ad, std::optional<engine::AdError> error) {
  // Lowered before the early return below, or one failed load would block every later one.
  _isLoading.store(false);
  // This unit's line has always had two spaces before "null ad".
  if (!ads_detail::acceptLoadedAd(kPrefix, adUnitId, ad, error, loadFailed_,
                                  " load event fired with  null ad and null error."))
    return;
  _appOpenAd = std::move(ad);
  // An ad whose load completes at 09:00 local time can be shown until just before 13:00.
  _expireTime = localNow() + TIMEOUT;
  RegisterEventHandlers(*_appOpenAd);
}

bool AppOpenAdController::HeldAdShowable() const {
  return _appOpenAd && _appOpenAd->canShowAd() && localNow() < _expireTime;
}

bool AppOpenAdController::ShowAd() {
  if (!HeldAdShowable()) {
    // An expired ad stays held until the next load replaces it.
    engine::log::error(unitLine(kPrefix, adUnitId, " is not ready yet."));
    return false;
  }
  engine::log::info("Showing app open ad [AdUnitId: " + adUnitId + "].");
  // The ad stays held after this call; DestroyAd, or the next LoadAd, lets it go.
  _appOpenAd->show();
  return true;
}

void AppOpenAdController::DestroyAd() {
  if (!_appOpenAd) return;
  engine::log::info("Destroying app open ad [AdUnitId: " + adUnitId + "]. ");
  // The pointer is shared, so resetting it alone might not end the ad.
  _appOpenAd->destroy();
  _appOpenAd.reset();
}

void AppOpenAdController::LogResponseInfo() {
  if (_appOpenAd) engine::log::info(_appOpenAd->responseInfo().toString());
}

// Uses no instance members, so it does not race with the main thread over the held ad.
void AppOpenAdController::OnAppStateChanged(engine::AppState state) {
  engine::log::info(std::string("App State changed to : ") + engine::toString(state));
  if (state == engine::AppState::Background) return;
  if (!FullscreenAdState::CanShowAppOpenAd()) {
    // Not remembered: the next return to the foreground asks again.
    engine::log::info("Blocked app open due to fullscreen ad state.");
    return;
  }
  engine::log::info("showing app open, no other full screen ad is being displayed...");
  // The facade decides the switch, the cooldown and the first-request skip.
  MainThreadDispatcher::Enqueue([] { AdsAdapter::showAppOpenWithDelay(nullptr); });
}

void AppOpenAdController::RegisterEventHandlers(engine::AppOpenAd& ad) {
  ads_detail::logAdEvents(*this, ad, kPrefix, &AppOpenAdController::adUnitId);
}

}  // namespace game
