/*
 * Chooses the ad-unit identifier for a placement and tells whether the remote document allows the
 * placement. GetId tries its sources in a fixed order: test identifiers, local ones in boolean
 * mode, the remote document, then local ones again. The placement table supplies member pointers
 * into the configuration and the document, so one lookup serves all placements.
 */
#include "game/ads/AdUnitProvider.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "game/ads/AdsRemoteSettings.h"
#include "game/ads/detail/PlacementTable.h"
#include "game/startup/FirebaseManager.h"

namespace game {

namespace {

// True for empty text as well. The unsigned char parameter keeps isspace defined for bytes above
// 127.
bool blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

AdUnitProvider::AdUnitProvider(std::shared_ptr<const AdsConfiguration> config) : config(std::move(config)) {}

std::string AdUnitProvider::GetId(AdPlacement placement) {
  const std::string name = ToString(placement);
  // GetTestId and GetLocalFallbackId dereference config unchecked and rely on this test.
  if (!config) {
    engine::log::error("No ads configuration; no ad id for: " + name);
    return {};
  }
  if (config->useTestAds) {
    engine::log::info("Using TEST ad id for: " + name);
    return GetTestId(placement);
  }
  if (config->useFirebaseBooleanToggleMode) {
    engine::log::info("Using LOCAL ad id: " + name);
    return GetLocalFallbackId(placement);
  }
  if (std::optional<std::string> remote = TryGetRemoteId(placement); remote && !blank(*remote)) {
    engine::log::info("Using REMOTE ad id: " + name);
    return *remote;
  }
  engine::log::info("Using FALLBACK local ad id: " + name);
  return GetLocalFallbackId(placement);
}

bool AdUnitProvider::IsPlacementEnabled(AdPlacement placement) const {
  const auto document = AdsRemoteSettings::Config();
  // Without a document a placement counts as on; with one, a placement that has no record counts
  // as off.
  if (!document) return true;
  if (!document->ads_enabled) return false;
  const std::optional<PlacementConfig> record = GetPlacementConfig(placement);
  return record && record->enabled;
}

std::string AdUnitProvider::GetTestId(AdPlacement placement) const {
  // A placement with no such field in the table gets an empty identifier.
  const auto field = ads_detail::placementRow(placement).testId;
  return field ? (*config).*field : std::string();
}

std::string AdUnitProvider::GetLocalFallbackId(AdPlacement placement) const {
  const auto field = ads_detail::placementRow(placement).localId;
  return field ? (*config).*field : std::string();
}

std::optional<std::string> AdUnitProvider::TryGetRemoteId(AdPlacement placement) const {
  const auto document = AdsRemoteSettings::Config();
  // Being switched off remotely only means no remote identifier here: GetId then falls back to the
  // local one, and the switch itself is reported by IsPlacementEnabled.
  if (!document || !document->ads_enabled) return std::nullopt;
  const std::optional<PlacementConfig> record = GetPlacementConfig(placement);
  if (!record || !record->enabled) return std::nullopt;
  return record->android;
}

std::optional<PlacementConfig> AdUnitProvider::GetPlacementConfig(AdPlacement placement) const {
  const auto document = AdsRemoteSettings::Config();
  const auto member = ads_detail::placementRow(placement).record;
  if (!document || !member) return std::nullopt;
  return (*document).*member;
}

std::string AdUnitProvider::GetRemoteOrFallback(const std::string& key, const std::string& fallback) const {
  IRemoteConfigProvider* provider = FirebaseManager::RemoteConfigProvider();
  if (!provider) return fallback;
  // A blank value or a std::exception gives the fallback; an exception of another type passes to
  // the caller. Text that is not blank is returned untrimmed.
  try {
    std::string text = provider->GetRemoteString(key);
    return blank(text) ? fallback : text;
  } catch (const std::exception& e) {
    engine::log::warning("Remote config failed for key " + key + ": " + e.what());
    return fallback;
  }
}

}  // namespace game
