/*
 * Turns placements into the text that log lines print.
 */
#include "game/ads/AdPlacement.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

std::string ToString(AdPlacement placement) {
  // Indexed by the enumerator's value, so the order must follow AdPlacement: 8 gives "Rewarded".
  static constexpr std::array<std::string_view, 11> kNames{
      "BannerMainMenu",       "BannerGameplay",    "InterstitialDefault", "InterstitialLevelComplete",
      "InterstitialGameOver", "InterstitialPause", "InterstitialSplash",  "InterstitialPreGameplay",
      "Rewarded",             "RewardedInterstitial", "AppOpen"};
  const auto index = static_cast<std::size_t>(placement);
  // A negative value converts to a huge index and so also falls through to the number.
  if (index < kNames.size()) return std::string(kNames[index]);
  return std::to_string(static_cast<int>(placement));
}

}  // namespace game
