#pragma once
// A close action on a full-screen ad's closed and failed-to-show events. The
// first of them, on whatever thread the SDK raises it, queues the action on
// the main thread and detaches both listeners; any later one does nothing,
// so the action runs once even when both events come.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/services/FullScreenAd.h"

namespace game::ads_detail {

class OneShotClose {
 public:
  using Action = std::function<void()>;

  // `label` names the ad in the failed-to-show line.
  static std::shared_ptr<OneShotClose> Subscribe(const std::shared_ptr<engine::FullScreenAd>& ad, Action close,
                                                 std::string label);

  // The show never happened: the listeners go and the action never runs.
  void Cancel();

 private:
  // True for the one caller that gets the action.
  bool claim();
  void fire();
  void detach();

  std::atomic<bool> fired_{false};
  std::weak_ptr<engine::FullScreenAd> ad_;
  std::atomic<int> closedId_{0};
  std::atomic<int> failedId_{0};
  // Taken by the caller that claims it.
  Action close_;
  std::string label_;
};

}  // namespace game::ads_detail
