#pragma once
// A full-screen rewarded ad of the simulated advertising service: the reward
// comes when the test ad's countdown has run out while it is on screen.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/FullScreenAd.h"

namespace engine {

class RewardedAd final : public FullScreenAd {
 public:
  using LoadDone = std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;

  // As InterstitialAd::load.
  static void load(const std::string& adUnitId, const AdRequest& request, LoadDone done);
  // Main thread. `onReward` is called at most once, the way the service
  // delivers callbacks.
  void show(std::function<void(const AdReward&)> onReward);

  // Made by load.
  RewardedAd(AdvertisingService& service, ResponseInfo info);
};

}  // namespace engine
