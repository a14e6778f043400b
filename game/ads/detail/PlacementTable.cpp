/*
 * Maps each placement to its remote key and member pointers by position in a fixed array. The
 * enumerator's value is the index, so a new or moved placement needs its row at the same position;
 * the compiler does not check the order.
 */
#include "game/ads/detail/PlacementTable.h"

#include <array>
#include <cstddef>

#include "game/ads/MonetizationKeys.h"

namespace game::ads_detail {

namespace {

using K = MonetizationKeys;
using C = AdsConfiguration;
using R = AdsRemoteConfig;

// In the order of AdPlacement.
const std::array<PlacementRow, 11> kRows{{
    {K::BannerEnabled, &R::banner_main, &C::bannerMainAndroid, &C::testBannerAndroid},
    {},  // BannerGameplay
    {K::InterstitialDefaultEnabled, &R::interstitial_default, &C::interstitialDefaultAndroid,
     &C::testInterstitiaDefaultAndroid},
    {K::InterstitialLevelCompleteEnabled, &R::interstitial_levelcomplete, &C::interstitialLevelCompleteAndroid,
     &C::testInterstitialLevelCompleteAndroid},
    {K::InterstitialGameOverEnabled, &R::interstitial_gameover, &C::interstitialGameOverAndroid,
     &C::testInterstitialGameOverAndroid},
    {K::InterstitialPauseEnabled, &R::interstitial_pause, &C::interstitialPauseAndroid,
     &C::testInterstitialPauseAndroid},
    {},  // InterstitialSplash: a text switch of its own
    {},  // InterstitialPreGameplay: likewise
    {K::RewardedEnabled, &R::rewarded, &C::rewardedAndroid, &C::testRewardedAndroid},
    {},  // RewardedInterstitial
    {K::AppOpenEnabled, &R::app_open, &C::appOpenAndroid, &C::testAppOpenAndroid},
}};

// Has static lifetime like kRows, so the reference placementRow returns stays valid either way.
const PlacementRow kNone{};

}  // namespace

const PlacementRow& placementRow(AdPlacement placement) {
  // A negative value would convert to a huge index, so the single comparison below rejects both
  // ends: index 10 is the last row, 11 gives kNone.
  const auto index = static_cast<std::size_t>(placement);
  return index < kRows.size() ? kRows[index] : kNone;
}

}  // namespace game::ads_detail
