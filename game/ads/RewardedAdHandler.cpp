/*
 * Stores the identifier without touching an ad already held, and reports not ready when none is
 * held.
 */
#include "game/ads/RewardedAdHandler.h"

#include "engine/core/Log.h"

namespace game {

void RewardedAdHandler::SetAdUnitId(const std::string& id) {
  engine::log::info("Setting rewarded Ad Unit ID to: " + id);
  adUnitId = id;
}

bool RewardedAdHandler::IsReady() const { return _rewardedAd && _rewardedAd->canShowAd(); }

}  // namespace game
