#pragma once
// Owns the rewarded ad of one ad unit, as the interstitial controller owns
// its ad. Only an empty identifier counts as missing: one of blanks goes to
// the SDK, which refuses it.
//
// Main thread. Every SDK answer and event, the earned reward included, is
// handed to the main-thread queue before anything else happens.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/RewardedAd.h"

namespace game {

class RewardedAdController : public engine::Component {
 public:
  bool justLoadOnDemand = false;
  std::shared_ptr<engine::RewardedAd> _rewardedAd;

  bool LoadFailed() const { return loadFailed_.load(); }

  void LoadAd();
  // processReward runs on the main thread when the player has earned the
  // reward, even if this controller has gone by then. Whether the ad went to
  // the SDK's show.
  bool ShowAd(std::function<void()> processReward);
  bool ShowAd();
  void DestroyAd();
  void LogResponseInfo();

 protected:
  std::string adUnitId;

 private:
  void OnAdLoaded(std::shared_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error);
  void RegisterEventHandlers(engine::RewardedAd& ad);

  std::atomic<bool> _isLoading{false};
  std::atomic<bool> loadFailed_{false};
};

}  // namespace game
