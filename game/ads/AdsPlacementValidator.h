#pragma once
// Whether ads, and each placement, are switched on: from the remote document
// or, in boolean-key mode, from one boolean remote key per switch; the splash
// and pre-gameplay placements have remote text switches of their own in both
// modes. Without a configuration asset every answer is off. Only reads.

#include <memory>

#include "game/ads/AdPlacement.h"
#include "game/ads/AdsConfiguration.h"

namespace game {

class AdsPlacementValidator {
 public:
  explicit AdsPlacementValidator(std::shared_ptr<const AdsConfiguration> config);

  bool AreAdsEnabled() const;
  // The global switch included.
  bool IsPlacementEnabled(AdPlacement placement) const;

 private:
  bool IsAdsEnabledFromJson() const;
  bool IsPlacementEnabledFromJson(AdPlacement placement) const;

  std::shared_ptr<const AdsConfiguration> config;
};

}  // namespace game
