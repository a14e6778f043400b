#pragma once
// A full-screen interstitial ad of the simulated advertising service.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/FullScreenAd.h"

namespace engine {

class InterstitialAd final : public FullScreenAd {
 public:
  using LoadDone = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;

  // Any thread. `done` answers once per request, as the ad unit is scripted
  // (an ad, an error, both or neither), or never when scripted so.
  static void load(const std::string& adUnitId, const AdRequest& request, LoadDone done);
  // Main thread.
  void show();

  // Made by load.
  InterstitialAd(AdvertisingService& service, ResponseInfo info);
};

}  // namespace engine
