#pragma once
// A banner view of the simulated advertising service: one ad unit, a size,
// the top or bottom edge of the screen. A view is visible from its creation
// until hidden. Each load answers as the ad unit is scripted; a filled load
// records an impression (with its paid value) once the view is visible.
// Events arrive the way the service delivers callbacks; a destroyed view
// raises none. Main thread, except the events and the read-only queries.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/services/AdEvent.h"
#include "engine/services/AdTypes.h"

namespace engine {

class AdvertisingService;

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> create(std::string adUnitId, AdSize size, AdPosition position);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void loadAd(const AdRequest& request);
  void show();
  void hide();
  void destroy();
  void setPosition(AdPosition position);
  // As a tap on the banner: clicked, then the landing page opens and closes.
  void click();

  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_.load(); }
  bool isVisible() const { return visible_.load(); }
  bool isDestroyed() const { return destroyed_.load(); }
  // The answer that filled the latest load; empty before one.
  std::optional<ResponseInfo> responseInfo() const;

  AdEvent<> onLoaded;
  AdEvent<AdError> onLoadFailed;
  AdEvent<AdValue> onPaid;
  AdEvent<> onImpressionRecorded;
  AdEvent<> onClicked;
  AdEvent<> onFullScreenContentOpened;
  AdEvent<> onFullScreenContentClosed;

 private:
  BannerView(AdvertisingService& service, std::string adUnitId, AdSize size, AdPosition position);
  AdvertisingService* service() const;
  void raiseImpression(const AdValue& paid);

  AdvertisingService* service_;
  std::weak_ptr<const bool> serviceAlive_;
  std::string adUnitId_;
  AdSize size_;
  std::atomic<AdPosition> position_;
  std::atomic<bool> visible_{true};
  std::atomic<bool> destroyed_{false};
  std::atomic<bool> impressionDue_{false};
  mutable std::mutex infoMutex_;
  std::optional<ResponseInfo> info_;
  AdValue paid_;  // of the latest filled load
};

}  // namespace engine
