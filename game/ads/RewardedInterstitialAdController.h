#pragma once
// Owns a rewarded interstitial ad: loads, shows, destroys it and logs its
// events; AdLoadedStatus, a scene object, shows while an ad is loaded. It has
// no duplicate guard, no failure flag and no reload after a close.
//
// Main thread. Every SDK answer and event is handed to the main-thread queue
// first.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/services/RewardedInterstitialAd.h"

namespace game {

class RewardedInterstitialAdController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> AdLoadedStatus;

  void LoadAd();
  void ShowAd();
  void DestroyAd();
  void LogResponseInfo();

 protected:
  std::string adUnitId;

 private:
  void OnAdLoaded(std::shared_ptr<engine::RewardedInterstitialAd> ad, std::optional<engine::AdError> error);
  void RegisterEventHandlers(engine::RewardedInterstitialAd& ad);
  void SetLoadedStatus(bool shown);

  std::shared_ptr<engine::RewardedInterstitialAd> _rewardedInterstitialAd;
};

}  // namespace game
