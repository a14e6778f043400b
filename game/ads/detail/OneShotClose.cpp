/*
 * Lets an ad's two closing events and Cancel compete for one claim: an event that wins queues the
 * action, while a winning Cancel discards it.
 */
#include "game/ads/detail/OneShotClose.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "game/startup/MainThreadDispatcher.h"

namespace game::ads_detail {

std::shared_ptr<OneShotClose> OneShotClose::Subscribe(const std::shared_ptr<engine::FullScreenAd>& ad, Action close,
                                                      std::string label) {
  auto sub = std::make_shared<OneShotClose>();
  // Held weakly, since the ad's listeners own this object and a strong pointer back would form a
  // cycle.
  sub->ad_ = ad;
  sub->close_ = std::move(close);
  sub->label_ = std::move(label);
  sub->closedId_.store(ad->onFullScreenContentClosed.add([sub] { sub->fire(); }));
  sub->failedId_.store(ad->onFullScreenContentFailed.add([sub](engine::AdError error) {
    engine::log::error(sub->label_ + " failed to open full screen content: " + error.toString());
    sub->fire();
  }));
  return sub;
}

// exchange returns the previous value, so the first caller sees false and wins, and later ones
// lose.
bool OneShotClose::claim() { return !fired_.exchange(true); }

void OneShotClose::fire() {
  if (!claim()) return;
  try {
    MainThreadDispatcher::Enqueue(std::move(close_));
  } catch (const std::exception& e) {
    engine::log::exception(e);
  }
  // Releases what the action captured, and is reached with detach even when queueing threw.
  close_ = nullptr;
  detach();
}

void OneShotClose::Cancel() {
  if (!claim()) return;
  close_ = nullptr;
  detach();
}

void OneShotClose::detach() {
  // The listeners hold this object; removing them lets it go.
  if (std::shared_ptr<engine::FullScreenAd> ad = ad_.lock()) {
    ad->onFullScreenContentClosed.remove(closedId_.load());
    ad->onFullScreenContentFailed.remove(failedId_.load());
  }
}

}  // namespace game::ads_detail
