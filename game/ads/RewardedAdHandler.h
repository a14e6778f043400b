#pragma once
// The rewarded ads of the ads manager: its controller with the identifier
// setter and a readiness test.

#include <string>

#include "game/ads/RewardedAdController.h"

namespace game {

class RewardedAdHandler : public RewardedAdController {
 public:
  void SetAdUnitId(const std::string& id);
  // An ad is held and the SDK can show it.
  bool IsReady() const;
};

}  // namespace game
