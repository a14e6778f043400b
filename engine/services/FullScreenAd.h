#pragma once
// A loaded full-screen ad of the simulated advertising service (interstitial,
// rewarded, rewarded interstitial, app-open). It can be shown once; showing
// puts the service's test ad on screen, and closing that raises the closed
// event. Its events arrive the way the service delivers callbacks (inline, on
// its worker thread, or held); a destroyed ad raises none.
//
// Held with shared ownership: the service's loads hand it out as a
// shared_ptr. canShowAd and the events work on any thread; show and destroy
// belong to the main thread.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/AdEvent.h"
#include "engine/services/AdTypes.h"

namespace engine {

class AdvertisingService;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdKind kind() const { return kind_; }
  const std::string& adUnitId() const { return info_.adUnitId; }
  const ResponseInfo& responseInfo() const { return info_; }

  // Not yet shown and not destroyed.
  bool canShowAd() const { return !shown_.load() && !destroyed_.load(); }
  bool isDestroyed() const { return destroyed_.load(); }
  // Ends the ad: no more events, and off the screen if it is showing there.
  void destroy();

  AdEvent<AdValue> onPaid;
  AdEvent<> onImpressionRecorded;
  AdEvent<> onClicked;
  AdEvent<> onFullScreenContentOpened;
  AdEvent<> onFullScreenContentClosed;
  AdEvent<AdError> onFullScreenContentFailed;

 protected:
  FullScreenAd(AdvertisingService& service, AdKind kind, ResponseInfo info);
  // Puts the ad on screen; a kind with a reward passes its callback.
  void present(std::function<void(const AdReward&)> onReward);
  // The load of each kind.
  template <class Ad>
  static void loadAs(AdKind kind, const std::string& adUnitId,
                     std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> done);

 private:
  friend class AdvertisingService;

  AdvertisingService* service() const;

  AdvertisingService* service_;
  std::weak_ptr<const bool> serviceAlive_;
  AdKind kind_;
  ResponseInfo info_;
  std::atomic<bool> shown_{false};
  std::atomic<bool> destroyed_{false};
};

}  // namespace engine
