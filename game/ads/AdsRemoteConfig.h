#pragma once
// The remote ads document ("ads_config_json"). A member missing from the text
// keeps its default; a placement record left out stays absent.

#include <optional>

#include "engine/core/JsonReader.h"
#include "game/ads/PlacementConfig.h"

namespace game {

struct AdsRemoteConfig {
  int version = 1;  // read by nothing
  bool ads_enabled = true;
  std::optional<PlacementConfig> banner_main;
  std::optional<PlacementConfig> rewarded;
  std::optional<PlacementConfig> interstitial_default;
  std::optional<PlacementConfig> interstitial_pause;
  std::optional<PlacementConfig> interstitial_gameover;
  std::optional<PlacementConfig> interstitial_levelcomplete;
  std::optional<PlacementConfig> app_open;

  void describe(engine::JsonFields& f) {
    f.field("version", version);
    f.field("ads_enabled", ads_enabled);
    f.field("banner_main", banner_main);
    f.field("rewarded", rewarded);
    f.field("interstitial_default", interstitial_default);
    f.field("interstitial_pause", interstitial_pause);
    f.field("interstitial_gameover", interstitial_gameover);
    f.field("interstitial_levelcomplete", interstitial_levelcomplete);
    f.field("app_open", app_open);
  }
};

}  // namespace game
