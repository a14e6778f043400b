#pragma once
// A full-screen ad shown when the application comes back to the foreground,
// of the simulated advertising service.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/FullScreenAd.h"

namespace engine {

class AppOpenAd final : public FullScreenAd {
 public:
  using LoadDone = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

  // As InterstitialAd::load.
  static void load(const std::string& adUnitId, const AdRequest& request, LoadDone done);
  // Main thread.
  void show();

  // Made by load.
  AppOpenAd(AdvertisingService& service, ResponseInfo info);
};

}  // namespace engine
