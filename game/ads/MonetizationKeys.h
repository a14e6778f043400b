/*
 * Gives the readers of saved preferences and remote configuration one shared spelling for each
 * key. FullscreenAdState, for one, passes the two fullscreen cooldown keys to its remote
 * resolvers, which use a configured default when a key yields no usable text. A misspelt key there
 * would raise no error; the default would simply apply.
 */
#pragma once
// Key names of the ads subsystem: the saved provider override and the remote
// configuration's switches and numbers.

#include "game/common/PrefKeys.h"

namespace game {

// The members are static constexpr and so implicitly inline, needing no definition in a source
// file. AdsProvider takes its pointer from data(), so the PrefKeys text behind it must end in a
// null character to be read as a C string.
struct MonetizationKeys {
  // The struct only scopes names, so no object of it can be made.
  MonetizationKeys() = delete;

  // Saved preference.
  static constexpr const char* AdsProvider = PrefKeys::kAdsProvider.data();

  // Boolean remote keys of the boolean-key mode.
  static constexpr const char* AdsEnabled = "ads_enabled";
  static constexpr const char* BannerEnabled = "banner_enabled";
  static constexpr const char* RewardedEnabled = "rewarded_enabled";
  static constexpr const char* InterstitialDefaultEnabled = "interstitial_default_enabled";
  static constexpr const char* InterstitialPauseEnabled = "interstitial_pause_enabled";
  // The text writes "gameover" as one word, as the next writes "levelcomplete"; key texts cannot
  // be derived from the constants' capitals.
  static constexpr const char* InterstitialGameOverEnabled = "interstitial_gameover_enabled";
  static constexpr const char* InterstitialLevelCompleteEnabled = "interstitial_levelcomplete_enabled";
  static constexpr const char* AppOpenEnabled = "appopen_enabled";

  // Remote text switches and numbers, read in both modes.
  static constexpr const char* SplashInterstitialEnabled = "splash_interstitial_enabled";
  static constexpr const char* PreGameplayInterstitialEnabled = "pregameplay_interstitial_enabled";
  // Read as "true" or "false" in any letter case; other text leaves the default given to
  // ConfigureCooldown.
  static constexpr const char* FullscreenCooldownEnabled = "fullscreen_cooldown_enabled";
  // Read as a plain decimal of 0 or more: "30" and "2.5" count, while "1,5" and "-3" give the
  // default.
  static constexpr const char* FullscreenCooldownSeconds = "fullscreen_cooldown_seconds";
  static constexpr const char* AutoInterstitialEnabled = "auto_interstitial_enabled";
  static constexpr const char* AutoInterstitialIntervalSeconds = "auto_interstitial_interval_seconds";

  // Declared only; nothing reads them.
  static constexpr const char* RewardedShown = "rewarded_shown";
  static constexpr const char* InterstitialShown = "interstitial_shown";
  static constexpr const char* AndroidRewarded = "android_rewarded";
  static constexpr const char* AndroidRewardedInterstitial = "android_rewarded_interstitial";
  static constexpr const char* AndroidInterstitialGameOver = "android_interstitial_gameover";
  static constexpr const char* AndroidInterstitialPause = "android_interstitial_pause";
  static constexpr const char* AndroidInterstitialLevelComplete = "android_interstitial_levelcomplete";
  static constexpr const char* AndroidBannerMainMenu = "android_banner_mainmenu";
  static constexpr const char* AndroidAppOpen = "android_app_open";
  // The iOS names mirror the Android ones above, one for one.
  static constexpr const char* IOSRewarded = "ios_rewarded";
  static constexpr const char* IOSRewardedInterstitial = "ios_rewarded_interstitial";
  static constexpr const char* IOSInterstitialGameOver = "ios_interstitial_gameover";
  static constexpr const char* IOSInterstitialPause = "ios_interstitial_pause";
  static constexpr const char* IOSInterstitialLevelComplete = "ios_interstitial_levelcomplete";
  static constexpr const char* IOSBannerMainMenu = "ios_banner_mainmenu";
  static constexpr const char* IOSAppOpen = "ios_app_open";
};

}  // namespace game
