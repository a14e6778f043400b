#pragma once
// A full-screen rewarded interstitial ad of the simulated advertising
// service; it rewards like the rewarded ad.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/FullScreenAd.h"

namespace engine {

class RewardedInterstitialAd final : public FullScreenAd {
 public:
  using LoadDone = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error)>;

  // As InterstitialAd::load.
  static void load(const std::string& adUnitId, const AdRequest& request, LoadDone done);
  // As RewardedAd::show.
  void show(std::function<void(const AdReward&)> onReward);

  // Made by load.
  RewardedInterstitialAd(AdvertisingService& service, ResponseInfo info);
};

}  // namespace engine
