#pragma once
// The ads configuration stored with the game (content/data/ads). Its
// identifiers are placeholders, one distinct text per field.

#include <memory>
#include <string_view>

#include "game/ads/AdsConfiguration.h"

namespace content {

// The stored asset; null, after an error, when it does not read, which
// leaves ads switched off.
std::shared_ptr<const game::AdsConfiguration> storedAdsConfiguration();

// An asset from its JSON text; null after an error when the text is not a
// JSON object.
std::shared_ptr<const game::AdsConfiguration> readAdsConfiguration(std::string_view text);

// The stored asset's text.
std::string_view storedAdsConfigurationText();

}  // namespace content
