/*
 * Binds the members of the ads configuration to JSON fields of the same names, through one macro
 * line for each member.
 */
#include "game/ads/AdsConfiguration.h"

#include "engine/core/JsonReader.h"

namespace game {

void AdsConfiguration::describe(engine::JsonFields& f) {
// The # operator turns the member's name into the key, so RACER_ADS_FIELD(useTestAds) becomes
// f.field("useTestAds", useTestAds). Renaming a member therefore changes the key, and existing
// documents must change with it.
#define RACER_ADS_FIELD(name) f.field(#name, name)
  RACER_ADS_FIELD(useTestAds);
  RACER_ADS_FIELD(useFirebaseBooleanToggleMode);
  RACER_ADS_FIELD(enableFullscreenCooldown);
  RACER_ADS_FIELD(fullscreenCooldownSeconds);
  RACER_ADS_FIELD(enableAutoInterstitial);
  RACER_ADS_FIELD(autoInterstitialIntervalSeconds);
  RACER_ADS_FIELD(enableSplashInterstitial);
  RACER_ADS_FIELD(enablePreGameplayInterstitial);
  // Identifiers come in Android and iOS pairs, the regular ones first and the test ones after them
  // in the same order; a member without a line here is not described to the reader.
  RACER_ADS_FIELD(bannerMainAndroid);
  RACER_ADS_FIELD(bannerMainIOS);
  RACER_ADS_FIELD(rewardedAndroid);
  RACER_ADS_FIELD(rewardedIOS);
  RACER_ADS_FIELD(interstitialDefaultAndroid);
  RACER_ADS_FIELD(interstitialDefaultIOS);
  RACER_ADS_FIELD(interstitialPauseAndroid);
  RACER_ADS_FIELD(interstitialPauseIOS);
  RACER_ADS_FIELD(interstitialGameOverAndroid);
  RACER_ADS_FIELD(interstitialGameOverIOS);
  RACER_ADS_FIELD(interstitialLevelCompleteAndroid);
  RACER_ADS_FIELD(interstitialLevelCompleteIOS);
  RACER_ADS_FIELD(appOpenAndroid);
  RACER_ADS_FIELD(appOpenIOS);
  RACER_ADS_FIELD(testBannerAndroid);
  RACER_ADS_FIELD(testBannerIOS);
  RACER_ADS_FIELD(testRewardedAndroid);
  RACER_ADS_FIELD(testRewardedIOS);
  RACER_ADS_FIELD(testInterstitiaDefaultAndroid);
  RACER_ADS_FIELD(testInterstitialDefaultIOS);
  RACER_ADS_FIELD(testInterstitialPauseAndroid);
  RACER_ADS_FIELD(testInterstitialPauseIOS);
  RACER_ADS_FIELD(testInterstitialGameOverAndroid);
  RACER_ADS_FIELD(testInterstitialGameOverIOS);
  RACER_ADS_FIELD(testInterstitialLevelCompleteAndroid);
  RACER_ADS_FIELD(testInterstitialLevelCompleteIOS);
  RACER_ADS_FIELD(testAppOpenAndroid);
  RACER_ADS_FIELD(testAppOpenIOS);
#undef RACER_ADS_FIELD
}

}  // namespace game
