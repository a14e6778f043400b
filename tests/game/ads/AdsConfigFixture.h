#pragma once
// An ads configuration asset whose identifiers tell the placements apart.

#include <memory>

#include "game/ads/AdsConfiguration.h"

// One test identifier per ad kind ("test-default", ...) and one local one
// ("local-default", ...), test ads on.
inline std::shared_ptr<game::AdsConfiguration> distinctIdConfig() {
  auto c = std::make_shared<game::AdsConfiguration>();
  c->bannerMainAndroid = "local-banner";
  c->rewardedAndroid = "local-rewarded";
  c->interstitialDefaultAndroid = "local-default";
  c->interstitialPauseAndroid = "local-pause";
  c->interstitialGameOverAndroid = "local-gameover";
  c->interstitialLevelCompleteAndroid = "local-levelcomplete";
  c->appOpenAndroid = "local-appopen";
  c->testBannerAndroid = "test-banner";
  c->testRewardedAndroid = "test-rewarded";
  c->testInterstitiaDefaultAndroid = "test-default";
  c->testInterstitialPauseAndroid = "test-pause";
  c->testInterstitialGameOverAndroid = "test-gameover";
  c->testInterstitialLevelCompleteAndroid = "test-levelcomplete";
  c->testAppOpenAndroid = "test-appopen";
  return c;
}
