#pragma once
// What the ad-unit controllers share: the hand-over of every SDK callback to
// the main thread, the checks of a load answer, and the pieces of their log
// lines.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/AdTypes.h"
#include "game/startup/MainThreadDispatcher.h"

namespace game::ads_detail {

// Runs `work` on the main thread, in the main-thread queue's drain, while the
// controller lives. The handle is only copied on the SDK's thread (copying
// touches no object); it is read on the main one.
template <class C, class F>
void onMainThread(const engine::Ref<C>& self, F work) {
  MainThreadDispatcher::Enqueue([self, work = std::move(work)]() mutable {
    if (C* controller = self.get()) work(*controller);
  });
}

bool isBlank(const std::string& text);
// prefix + " [AdUnitId: " + id + "]" + tail
std::string unitLine(std::string_view prefix, const std::string& id, std::string_view tail);
// "<prefix> [AdUnitId: id] paid 250 EUR."
std::string paidLine(std::string_view prefix, const std::string& id, const engine::AdValue& value);
// A reward's amount as the service states it ("10", "2.5").
std::string amountText(double amount);

// The checks of a load answer: an error or no ad marks the load failed and is
// logged, and nothing is kept; an ad to keep is logged with its response.
template <class Ad>
bool acceptLoadedAd(std::string_view prefix, const std::string& id, const std::shared_ptr<Ad>& ad,
                    const std::optional<engine::AdError>& error, std::atomic<bool>& loadFailed,
                    std::string_view nullTail = " load event fired with null ad and null error.") {
  if (error) {
    loadFailed.store(true);
    engine::log::error(unitLine(prefix, id, " failed to load an ad with error : " + error->toString()));
    return false;
  }
  if (!ad) {
    loadFailed.store(true);
    engine::log::error("Unexpected error: " + unitLine(prefix, id, nullTail));
    return false;
  }
  engine::log::info(unitLine(prefix, id, " loaded with response : " + ad->responseInfo().toString()));
  return true;
}

}  // namespace game::ads_detail
