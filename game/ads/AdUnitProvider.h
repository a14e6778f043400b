#pragma once
// The ad-unit identifier of a placement: the asset's test identifier with
// test ads, its local one in boolean-key mode, else the remote document's
// when it gives a usable one, falling back to the local one. Every choice is
// logged. Without a configuration asset every identifier is empty.

#include <memory>
#include <optional>
#include <string>

#include "game/ads/AdsConfiguration.h"
#include "game/ads/IAdUnitProvider.h"
#include "game/ads/PlacementConfig.h"

namespace game {

class AdUnitProvider : public IAdUnitProvider {
 public:
  explicit AdUnitProvider(std::shared_ptr<const AdsConfiguration> config);

  std::string GetId(AdPlacement placement) override;

  // A switch of the remote document alone: on without a document, off when
  // the document switches ads off or has no record for the placement.
  bool IsPlacementEnabled(AdPlacement placement) const;

 private:
  std::string GetTestId(AdPlacement placement) const;
  std::string GetLocalFallbackId(AdPlacement placement) const;
  std::optional<std::string> TryGetRemoteId(AdPlacement placement) const;
  std::optional<PlacementConfig> GetPlacementConfig(AdPlacement placement) const;
  std::string GetRemoteOrFallback(const std::string& key, const std::string& fallback) const;

  std::shared_ptr<const AdsConfiguration> config;
};

}  // namespace game
