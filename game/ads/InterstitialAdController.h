#pragma once
// Owns the interstitial ad of one ad unit: requests it with a guard against a
// second request in flight, holds it, shows it, destroys it, and logs every
// event the SDK reports for it; after the ad has closed it requests the next
// one unless it loads on demand. Failures are log lines and LoadFailed.
//
// Main thread. The SDK may answer on its own threads: every answer and event
// is handed to the main-thread queue before it touches the controller, so
// its state changes, in the order the SDK reported them, a frame later.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/InterstitialAd.h"
#include "game/ads/AdPlacement.h"

namespace game {

class InterstitialAdController : public engine::Component {
 public:
  // No new ad after a close when set.
  bool justLoadOnDemand = false;
  // The last ad loaded and not yet destroyed.
  std::shared_ptr<engine::InterstitialAd> _interstitialAd;

  // The last load attempt failed (no identifier, an SDK error, or an answer
  // with neither ad nor error). Any thread.
  bool LoadFailed() const { return loadFailed_.load(); }

  // Every placement has its own controller, so the placement is not used.
  void LoadAd(AdPlacement placement = AdPlacement::InterstitialDefault);
  // Whether the ad went to the SDK's show.
  bool ShowAd();
  void DestroyAd();
  void LogResponseInfo();

 protected:
  std::string adUnitId;

 private:
  void OnAdLoaded(std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error);
  void RegisterEventHandlers(engine::InterstitialAd& ad);

  std::atomic<bool> _isLoading{false};
  std::atomic<bool> loadFailed_{false};
};

}  // namespace game
