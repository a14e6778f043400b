#pragma once
// Every ad request names the placement it is for.

#include <string>

namespace game {

enum class AdPlacement {
  BannerMainMenu = 0,
  BannerGameplay = 1,
  InterstitialDefault = 2,
  InterstitialLevelComplete = 3,
  InterstitialGameOver = 4,
  InterstitialPause = 5,
  InterstitialSplash = 6,
  InterstitialPreGameplay = 7,
  Rewarded = 8,
  RewardedInterstitial = 9,
  AppOpen = 10,
};

// The name log lines print ("InterstitialDefault"); the number for a value
// outside the enumeration.
std::string ToString(AdPlacement placement);

}  // namespace game
