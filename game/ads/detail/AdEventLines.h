#pragma once
// The events of a held full-screen ad, as the interstitial, rewarded and
// app-open controllers log them: each line on the main thread while the
// controller lives, and a closed ad replaced at once unless the controller
// loads on demand.

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/AdTypes.h"
#include "game/ads/detail/AdUnitLines.h"

namespace game::ads_detail {

// `prefix` names the kind of ad ("Interstitial ad") and outlives the ad;
// `id` is the controller's ad-unit identifier.
template <class C, class Ad>
void logAdEvents(C& controller, Ad& ad, const char* prefix, std::string C::*id) {
  const engine::Ref<C> self(&controller);
  ad.onPaid.add([self, prefix, id](engine::AdValue value) {
    onMainThread(self, [prefix, id, value](C& c) { engine::log::info(paidLine(prefix, c.*id, value)); });
  });
  const auto line = [self, prefix, id](const char* tail) {
    return [self, prefix, id, tail] {
      onMainThread(self, [prefix, id, tail](C& c) { engine::log::info(unitLine(prefix, c.*id, tail)); });
    };
  };
  ad.onImpressionRecorded.add(line(" recorded an impression."));
  ad.onClicked.add(line(" was clicked."));
  ad.onFullScreenContentOpened.add(line(" full screen content opened."));
  ad.onFullScreenContentClosed.add([self, prefix, id] {
    onMainThread(self, [prefix, id](C& c) {
      engine::log::info(unitLine(prefix, c.*id, " full screen content closed."));
      // Destroys the closed ad and requests the next one.
      if (!c.justLoadOnDemand) c.LoadAd();
    });
  });
  ad.onFullScreenContentFailed.add([self, prefix, id](engine::AdError error) {
    onMainThread(self, [prefix, id, error](C& c) {
      engine::log::error(
          unitLine(prefix, c.*id, " failed to open full screen content with error : " + error.toString()));
    });
  });
}

}  // namespace game::ads_detail
