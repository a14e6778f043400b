/*
 * Loads, holds and shows the rewarded ad of one ad unit and passes an earned reward on to the
 * caller. LoadAd allows one request at a time, and its answer reaches OnAdLoaded through
 * onMainThread, which stores an accepted ad. ShowAd hands that ad to the SDK along with a reward
 * callback, which queues the caller's action on the main-thread dispatcher.
 */
#include "game/ads/RewardedAdController.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/ads/detail/AdEventLines.h"
#include "game/ads/detail/AdUnitLines.h"
#include "game/startup/MainThreadDispatcher.h"

namespace game {

using ads_detail::onMainThread;
using ads_detail::unitLine;

namespace {
constexpr const char* kPrefix = "Rewarded ad";
}

void RewardedAdController::LoadAd() {
  if (_isLoading.load()) {
    engine::log::info(unitLine(kPrefix, adUnitId, " load already in progress, skipping duplicate request."));
    return;
  }
  if (_rewardedAd) DestroyAd();
  engine::log::info("Loading rewarded ad [AdUnitId: " + adUnitId + "].");
  // No request is made on this path, so it returns before raising the in-flight flag that only an
  // answer lowers.
  if (adUnitId.empty()) {
    engine::log::error("Rewarded Ad Unit ID missing.");
    loadFailed_.store(true);
    return;
  }
  _isLoading.store(true);
  loadFailed_.store(false);
  // The request may outlast this component, so the callback keeps a Ref to it.
  engine::Ref<RewardedAdController> self(this);
  engine::RewardedAd::load(adUnitId, engine::AdRequest{},
                           [self](std::shared_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
                             onMainThread(self, [ad = std::move(ad), error](RewardedAdController& c) mutable {
                               c.OnAdLoaded(std::move(ad), error);
                             });
                           });
}

void RewardedAdController::OnAdLoaded(std::shared_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
  // Comes before the acceptance test so that a failed answer still lets LoadAd try again.
  _isLoading.store(false);
  if (!ads_detail::acceptLoadedAd(kPrefix, adUnitId, ad, error, loadFailed_)) return;
  _rewardedAd = std::move(ad);
  // Handlers belong to the ad object, so each newly stored ad needs its own registration.
  RegisterEventHandlers(*_rewardedAd);
}

// True means the ad was handed to the SDK, not that a reward was earned. On false, processReward
// is dropped without running.
bool RewardedAdController::ShowAd(std::function<void()> processReward) {
  if (!_rewardedAd || !_rewardedAd->canShowAd()) {
    engine::log::error(unitLine(kPrefix, adUnitId, " is not ready yet."));
    return false;
  }
  engine::log::info("Showing rewarded ad [AdUnitId: " + adUnitId + "].");
  // The reward is the player's even if the controller has gone meanwhile.
  _rewardedAd->show([id = adUnitId, processReward = std::move(processReward)](const engine::AdReward& reward) {
    // The reward is captured by value because the queued action runs after this callback's
    // reference may have ended.
    MainThreadDispatcher::Enqueue([id, processReward, reward] {
      engine::log::info(unitLine(kPrefix, id,
                                 " granted a reward: " + ads_detail::amountText(reward.amount) + " " + reward.type));
      // Empty when the overload without arguments was used; the grant is then only logged.
      if (processReward) processReward();
    });
  });
  return true;
}

bool RewardedAdController::ShowAd() { return ShowAd(nullptr); }

void RewardedAdController::DestroyAd() {
  if (!_rewardedAd) return;
  engine::log::info("Destroying rewarded ad [AdUnitId: " + adUnitId + "].");
  // The SDK ad is destroyed explicitly, since reset only drops this controller's share of the
  // pointer.
  _rewardedAd->destroy();
  _rewardedAd.reset();
}

void RewardedAdController::LogResponseInfo() {
  if (_rewardedAd) engine::log::info(_rewardedAd->responseInfo().toString());
}

void RewardedAdController::RegisterEventHandlers(engine::RewardedAd& ad) {
  ads_detail::logAdEvents(*this, ad, kPrefix, &RewardedAdController::adUnitId);
}

}  // namespace game
