/*
 * Carries one rewarded interstitial from the load request to its destruction, with the scene
 * indicator following along. LoadAd drops the held ad and asks the SDK for another; the answer
 * returns through the main-thread queue to OnAdLoaded, which stores the ad, adds the event lines
 * and turns the indicator on. ShowAd turns the indicator off but leaves the ad held, while
 * DestroyAd releases it too.
 */
#include "game/ads/RewardedInterstitialAdController.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/ads/detail/AdUnitLines.h"
#include "game/startup/MainThreadDispatcher.h"

namespace game {

using ads_detail::onMainThread;

namespace {

// Each event's line; the failure is an error line.
void logOnMainThread(const engine::Ref<RewardedInterstitialAdController>& self, std::string line, bool error = false) {
  // The controller argument goes unused, but passing through onMainThread drops the line once the
  // controller has gone.
  onMainThread(self, [line = std::move(line), error](RewardedInterstitialAdController&) {
    if (error) {
      engine::log::error(line);
    } else {
      engine::log::info(line);
    }
  });
}

}  // namespace

void RewardedInterstitialAdController::SetLoadedStatus(bool shown) {
  if (AdLoadedStatus) AdLoadedStatus->setActive(shown);
}

void RewardedInterstitialAdController::LoadAd() {
  // The old ad goes before the identifier is checked, so a call with a blank identifier still
  // destroys it.
  if (_rewardedInterstitialAd) DestroyAd();
  engine::log::info("Loading rewarded interstitial ad.");
  if (ads_detail::isBlank(adUnitId)) {
    engine::log::error("rewarded Ad Unit ID missing.");
    return;
  }
  // The callback holds a handle rather than `this`: an answer arriving after the controller has
  // gone finds the handle empty and is dropped.
  engine::Ref<RewardedInterstitialAdController> self(this);
  engine::RewardedInterstitialAd::load(
      adUnitId, engine::AdRequest{},
      [self](std::shared_ptr<engine::RewardedInterstitialAd> ad, std::optional<engine::AdError> error) {
        onMainThread(self, [ad = std::move(ad), error](RewardedInterstitialAdController& c) mutable {
          c.OnAdLoaded(std::move(ad), error);
        });
      });
}

void RewardedInterstitialAdController::OnAdLoaded(std::shared_ptr<engine::RewardedInterstitialAd> ad,
                                                  std::optional<engine::AdError> error) {
  // The error is tested first, so an ad that came with one is ignored. Neither failure branch
  // changes the held ad or the indicator.
  if (error) {
    engine::log::error("Rewarded interstitial ad failed to load an ad with error : " + error->toString());
    return;
  }
  if (!ad) {
    engine::log::error("Unexpected error: Rewarded interstitial load event fired with null ad and null error.");
    return;
  }
  // The response is read before the move below, which leaves `ad` empty.
  engine::log::info("Rewarded interstitial ad loaded with response : " + ad->responseInfo().toString());
  _rewardedInterstitialAd = std::move(ad);
  RegisterEventHandlers(*_rewardedInterstitialAd);
  SetLoadedStatus(true);
}

void RewardedInterstitialAdController::ShowAd() {
  if (_rewardedInterstitialAd && _rewardedInterstitialAd->canShowAd()) {
    _rewardedInterstitialAd->show([](const engine::AdReward& reward) {
      // The reward is copied because the queued work runs after this callback has returned. No
      // controller is captured, so the line is logged even if the controller has gone.
      MainThreadDispatcher::Enqueue([reward] {
        engine::log::info("Rewarded interstitial ad rewarded : " + ads_detail::amountText(reward.amount));
      });
    });
  } else {
    engine::log::error("Rewarded interstitial ad is not ready yet.");
  }
  // Reached on both branches, so the indicator also goes off when nothing could be shown.
  SetLoadedStatus(false);
}

void RewardedInterstitialAdController::DestroyAd() {
  if (_rewardedInterstitialAd) {
    engine::log::info("Destroying rewarded interstitial ad.");
    _rewardedInterstitialAd->destroy();
    _rewardedInterstitialAd.reset();
  }
  SetLoadedStatus(false);
}

void RewardedInterstitialAdController::LogResponseInfo() {
  if (_rewardedInterstitialAd) engine::log::info(_rewardedInterstitialAd->responseInfo().toString());
}

// Called once for each stored ad; a second call on the same ad would add a second set of
// listeners.
void RewardedInterstitialAdController::RegisterEventHandlers(engine::RewardedInterstitialAd& ad) {
  engine::Ref<RewardedInterstitialAdController> self(this);
  ad.onPaid.add([self](engine::AdValue value) {
    logOnMainThread(self, "Rewarded interstitial ad paid " + std::to_string(value.value) + " " +
                              value.currencyCode + ".");
  });
  ad.onImpressionRecorded.add([self] { logOnMainThread(self, "Rewarded interstitial ad recorded an impression."); });
  ad.onClicked.add([self] { logOnMainThread(self, "Rewarded interstitial ad was clicked."); });
  ad.onFullScreenContentOpened.add(
      [self] { logOnMainThread(self, "Rewarded interstitial ad full screen content opened."); });
  ad.onFullScreenContentClosed.add(
      [self] { logOnMainThread(self, "Rewarded interstitial ad full screen content closed."); });
  ad.onFullScreenContentFailed.add([self](engine::AdError error) {
    logOnMainThread(self, "Rewarded interstitial ad failed to open full screen content with error : " + error.toString(),
                    true);
  });
}

}  // namespace game
