/*
 * Decides in stages: the configuration asset must exist, then the global switch must be on, then
 * the placement's own switch is read. useFirebaseBooleanToggleMode picks the source for both
 * switches, either boolean keys or the stored JSON document. A missing provider, document, key or
 * record counts as on.
 */
#include "game/ads/AdsPlacementValidator.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/ads/AdsRemoteSettings.h"
#include "game/ads/FullscreenAdState.h"
#include "game/ads/MonetizationKeys.h"
#include "game/ads/detail/PlacementTable.h"
#include "game/startup/FirebaseManager.h"

namespace game {

AdsPlacementValidator::AdsPlacementValidator(std::shared_ptr<const AdsConfiguration> config)
    : config(std::move(config)) {
  if (!this->config) engine::log::error("Ads configuration missing; ads are switched off.");
}

bool AdsPlacementValidator::AreAdsEnabled() const {
  // IsPlacementEnabled relies on this test too: it dereferences config only after this method has
  // answered true.
  if (!config) return false;
  if (config->useFirebaseBooleanToggleMode) {
    IRemoteConfigProvider* provider = FirebaseManager::RemoteConfigProvider();
    return !provider || provider->GetBool(MonetizationKeys::AdsEnabled, true);
  }
  return IsAdsEnabledFromJson();
}

bool AdsPlacementValidator::IsPlacementEnabled(AdPlacement placement) const {
  if (!AreAdsEnabled()) return false;
  // These two are settled before the mode is looked at, so the table and the JSON document play no
  // part in them.
  if (placement == AdPlacement::InterstitialPreGameplay) {
    return FullscreenAdState::ResolveRemoteBool(MonetizationKeys::PreGameplayInterstitialEnabled,
                                                config->enablePreGameplayInterstitial);
  }
  if (placement == AdPlacement::InterstitialSplash) {
    return FullscreenAdState::ResolveRemoteBool(MonetizationKeys::SplashInterstitialEnabled,
                                                config->enableSplashInterstitial);
  }
  if (!config->useFirebaseBooleanToggleMode) return IsPlacementEnabledFromJson(placement);
  const char* key = ads_detail::placementRow(placement).boolKey;
  if (!key) return true;
  IRemoteConfigProvider* provider = FirebaseManager::RemoteConfigProvider();
  return !provider || provider->GetBool(key, true);
}

bool AdsPlacementValidator::IsAdsEnabledFromJson() const {
  const auto document = AdsRemoteSettings::Config();
  return !document || document->ads_enabled;
}

bool AdsPlacementValidator::IsPlacementEnabledFromJson(AdPlacement placement) const {
  // The local shared pointer keeps this document alive even if a Load replaces it meanwhile.
  const auto document = AdsRemoteSettings::Config();
  if (!document) return true;
  // A pointer to a member of AdsRemoteConfig: the table row names which optional record is read
  // from the document.
  const auto member = ads_detail::placementRow(placement).record;
  if (!member) return true;
  const std::optional<PlacementConfig>& record = (*document).*member;
  return !record || record->enabled;
}

}  // namespace game
