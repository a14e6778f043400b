#pragma once
// Which ad-unit identifier a placement's ads load.

#include <string>

#include "game/ads/AdPlacement.h"

namespace game {

class IAdUnitProvider {
 public:
  virtual ~IAdUnitProvider() = default;
  virtual std::string GetId(AdPlacement placement) = 0;
};

}  // namespace game
