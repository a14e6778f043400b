/*
 * Runs banner views against the simulated advertising service. loadAd reads the ad unit's script
 * on the caller's side, then posts the outcome to the service's callbacks, where the events are
 * raised. Posted work holds the view weakly and checks for destruction before it raises anything.
 * loadAd and show share the visible_ and impressionDue_ flags, which decide which of the two
 * records the impression of a filled load.
 */
#include "engine/services/BannerView.h"

#include <utility>

#include "engine/services/AdvertisingService.h"

namespace engine {

// The constructor is private, so std::make_shared cannot reach it and the view is built with new.
// Shared ownership is required, because the posted callbacks rely on weak_from_this.
std::shared_ptr<BannerView> BannerView::create(std::string adUnitId, AdSize size, AdPosition position) {
  return std::shared_ptr<BannerView>(
      new BannerView(AdvertisingService::instance(), std::move(adUnitId), size, position));
}

BannerView::BannerView(AdvertisingService& service, std::string adUnitId, AdSize size, AdPosition position)
    : service_(&service),
      serviceAlive_(service.aliveToken()),
      adUnitId_(std::move(adUnitId)),
      size_(size),
      position_(position) {}

// The raw pointer is used only while the service's token lives; after that callers get null and do
// nothing.
AdvertisingService* BannerView::service() const { return serviceAlive_.expired() ? nullptr : service_; }

std::optional<ResponseInfo> BannerView::responseInfo() const {
  std::lock_guard<std::mutex> hold(infoMutex_);
  return info_;
}

void BannerView::loadAd(const AdRequest&) {
  AdvertisingService* s = service();
  if (!s || destroyed_.load()) return;
  // Logged before the id is checked, so a load with a blank id still counts as a request.
  const AdUnitScript script = s->logRequest(AdKind::Banner, adUnitId_);
  std::weak_ptr<BannerView> self = weak_from_this();
  if (adUnitId_.find_first_not_of(" \t\r\n") == std::string::npos) {
    s->callbacks().post([self] {
      if (auto view = self.lock(); view && !view->isDestroyed()) view->onLoadFailed.raise({8, "Invalid ad unit id."});
    });
    return;
  }
  const bool fills = script.load == AdLoadOutcome::Fill || script.load == AdLoadOutcome::Both;
  const bool fails = script.load == AdLoadOutcome::Error || script.load == AdLoadOutcome::Both;
  // A script that neither fills nor fails gives no answer at all.
  if (!fills && !fails) return;
  std::optional<ResponseInfo> info;
  if (fills) info = s->nextResponse(adUnitId_);
  s->callbacks().post([self, info, fails, error = script.loadError, paid = script.paid] {
    auto view = self.lock();
    if (!view || view->isDestroyed()) return;
    if (info) {
      {
        // The lock ends with this block, before onLoaded is raised, so a listener may call
        // responseInfo() without deadlock.
        std::lock_guard<std::mutex> hold(view->infoMutex_);
        view->info_ = info;
        view->paid_ = paid;
      }
      // Set before onLoaded, so a listener that calls show() there can take the impression; the
      // exchange below then finds false and does not record it twice.
      view->impressionDue_.store(true);
      view->onLoaded.raise();
      if (view->isVisible() && view->impressionDue_.exchange(false)) view->raiseImpression(paid);
    }
    if (fails) view->onLoadFailed.raise(error);
  });
}

void BannerView::raiseImpression(const AdValue& paid) {
  onImpressionRecorded.raise();
  onPaid.raise(paid);
}

void BannerView::show() {
  AdvertisingService* s = service();
  if (!s || destroyed_.load()) return;
  // Set before impressionDue_ is read, while the load callback sets impressionDue_ before reading
  // visible_. Whichever side comes second sees the other's flag, and the exchange lets only one of
  // them record.
  visible_.store(true);
  // A load that filled while the view was hidden records its impression now.
  if (!impressionDue_.exchange(false)) return;
  AdValue paid;
  {
    std::lock_guard<std::mutex> hold(infoMutex_);
    paid = paid_;
  }
  std::weak_ptr<BannerView> self = weak_from_this();
  s->callbacks().post([self, paid] {
    if (auto view = self.lock(); view && !view->isDestroyed()) view->raiseImpression(paid);
  });
}

void BannerView::hide() { visible_.store(false); }

void BannerView::setPosition(AdPosition position) { position_.store(position); }

void BannerView::click() {
  AdvertisingService* s = service();
  if (!s || destroyed_.load() || !visible_.load()) return;
  std::weak_ptr<BannerView> self = weak_from_this();
  s->callbacks().post([self] {
    auto view = self.lock();
    if (!view || view->isDestroyed()) return;
    view->onClicked.raise();
    view->onFullScreenContentOpened.raise();
    view->onFullScreenContentClosed.raise();
  });
}

void BannerView::destroy() {
  // Only the first call gets past the exchange; later ones change nothing.
  if (destroyed_.exchange(true)) return;
  visible_.store(false);
  onLoaded.clear();
  onLoadFailed.clear();
  onPaid.clear();
  onImpressionRecorded.clear();
  onClicked.clear();
  onFullScreenContentOpened.clear();
  onFullScreenContentClosed.clear();
}

}  // namespace engine
