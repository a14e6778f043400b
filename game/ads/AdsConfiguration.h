#pragma once
// The ads configuration asset: local switches, the cooldown and automatic
// interstitial defaults, and the ad-unit identifiers of every placement. The
// game reads only the Android identifiers; the iOS ones are carried along.
// Identifiers are empty here; the asset stored with the game fills them.

#include <string>

namespace engine {
class JsonFields;
}

namespace game {

struct AdsConfiguration {
  bool useTestAds = true;
  bool useFirebaseBooleanToggleMode = false;

  bool enableFullscreenCooldown = false;
  float fullscreenCooldownSeconds = 30.0f;
  bool enableAutoInterstitial = false;
  float autoInterstitialIntervalSeconds = 40.0f;

  bool enableSplashInterstitial = true;
  bool enablePreGameplayInterstitial = true;

  // Production identifiers.
  std::string bannerMainAndroid, bannerMainIOS;
  std::string rewardedAndroid, rewardedIOS;
  std::string interstitialDefaultAndroid, interstitialDefaultIOS;
  std::string interstitialPauseAndroid, interstitialPauseIOS;
  std::string interstitialGameOverAndroid, interstitialGameOverIOS;
  std::string interstitialLevelCompleteAndroid, interstitialLevelCompleteIOS;
  std::string appOpenAndroid, appOpenIOS;

  // Test identifiers. The default interstitial's Android field is spelt as
  // stored assets spell it.
  std::string testBannerAndroid, testBannerIOS;
  std::string testRewardedAndroid, testRewardedIOS;
  std::string testInterstitiaDefaultAndroid, testInterstitialDefaultIOS;
  std::string testInterstitialPauseAndroid, testInterstitialPauseIOS;
  std::string testInterstitialGameOverAndroid, testInterstitialGameOverIOS;
  std::string testInterstitialLevelCompleteAndroid, testInterstitialLevelCompleteIOS;
  std::string testAppOpenAndroid, testAppOpenIOS;

  // The asset's JSON members are the field names.
  void describe(engine::JsonFields& f);
};

}  // namespace game
