#pragma once
// Per placement: its boolean remote key, its record in the remote document and
// its local and test identifier fields in the asset. Placements without one
// have null there.

#include <optional>
#include <string>

#include "game/ads/AdPlacement.h"
#include "game/ads/AdsConfiguration.h"
#include "game/ads/AdsRemoteConfig.h"

namespace game::ads_detail {

struct PlacementRow {
  const char* boolKey = nullptr;
  std::optional<PlacementConfig> AdsRemoteConfig::*record = nullptr;
  std::string AdsConfiguration::*localId = nullptr;
  std::string AdsConfiguration::*testId = nullptr;
};

// The row of a placement; an empty row for one outside the enumeration.
const PlacementRow& placementRow(AdPlacement placement);

}  // namespace game::ads_detail
