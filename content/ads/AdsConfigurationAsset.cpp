/*
 * Turns the JSON text of an ads configuration into a shared, read-only object; the stored asset
 * takes the same path as any other text.
 */
#include "content/ads/AdsConfigurationAsset.h"

#include <string>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace content {

std::shared_ptr<const game::AdsConfiguration> readAdsConfiguration(std::string_view text) {
  game::AdsConfiguration config;
  if (engine::JsonResult result = engine::readJson(text, config); !result) {
    engine::log::error("Ads configuration unreadable: " + result.error);
    // The local config is dropped here, so no caller sees partly read values.
    return nullptr;
  }
  return std::make_shared<const game::AdsConfiguration>(std::move(config));
}

std::shared_ptr<const game::AdsConfiguration> storedAdsConfiguration() {
  return readAdsConfiguration(storedAdsConfigurationText());
}

}  // namespace content
