#pragma once
// The app-open ads of the ads manager: its controller with the identifier
// setter and a readiness test that includes the ad's expiry.

#include <string>

#include "game/ads/AppOpenAdController.h"

namespace game {

class AppOpenAdHandler : public AppOpenAdController {
 public:
  void SetAdUnitId(const std::string& id);
  // Held, showable, and the local time before the ad's expiry.
  bool IsReady() const { return HeldAdShowable(); }
};

}  // namespace game
