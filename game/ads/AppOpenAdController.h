#pragma once
// Owns the app-open ad of one ad unit, as the interstitial controller owns
// its ad, and gives each loaded ad four hours of life on the device's local
// clock: from then on it is not shown until the next load replaces it. It is
// also the game's only ear for the application's return to the foreground,
// which asks the ads facade for an app-open ad on the main thread unless a
// full-screen ad is on screen.
//
// Main thread. Load answers and ad events are handed to the main-thread
// queue; the foreground report is taken on the SDK's thread, where it only
// logs, reads the full-screen flag and queues the request.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/AdTypes.h"
#include "engine/services/AppOpenAd.h"

namespace game {

class AppOpenAdController : public engine::Component {
 public:
  // The device's local date and time, as a point on the system clock's line,
  // so that moving the device clock moves it too.
  using LocalTime = std::chrono::system_clock::time_point;
  using Clock = std::function<LocalTime()>;

  static constexpr std::chrono::hours TIMEOUT{4};

  bool justLoadOnDemand = false;
  std::shared_ptr<engine::AppOpenAd> _appOpenAd;
  // When the held ad stops being shown: its load's completion plus TIMEOUT.
  LocalTime _expireTime = LocalTime::min();
  // Where the controller reads the local time; tests set their own.
  Clock localNow = &DeviceLocalTime;

  bool LoadFailed() const { return loadFailed_.load(); }

  void LoadAd();
  // Shown only when an ad is held, the SDK can show it and it has not
  // expired. Whether the ad went to the SDK's show.
  bool ShowAd();
  void DestroyAd();
  void LogResponseInfo();

  // The SDK's report of the application's state. Any thread.
  static void OnAppStateChanged(engine::AppState state);

  static LocalTime DeviceLocalTime();

  void awake() override;
  void onDestroy() override;

 protected:
  std::string adUnitId;
  // Held, showable and fresh: the three tests of a show.
  bool HeldAdShowable() const;

 private:
  void OnAdLoaded(std::shared_ptr<engine::AppOpenAd> ad, std::optional<engine::AdError> error);
  void RegisterEventHandlers(engine::AppOpenAd& ad);

  std::atomic<bool> _isLoading{false};
  std::atomic<bool> loadFailed_{false};
  int appStateListener_ = 0;
};

}  // namespace game
