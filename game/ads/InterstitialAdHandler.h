#pragma once
// One interstitial placement kind of the ads manager: its controller with
// the identifier setter and a readiness test. The manager finds each handler
// by its placement, so the scene sets it; the default matches none.

#include <string>

#include "game/ads/AdPlacement.h"
#include "game/ads/InterstitialAdController.h"

namespace game {

class InterstitialAdHandler : public InterstitialAdController {
 public:
  AdPlacement placement = AdPlacement::BannerMainMenu;

  void SetAdUnitId(const std::string& id);
  // An ad is held and the SDK can show it.
  bool IsReady();
};

}  // namespace game
