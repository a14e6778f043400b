/*
 * Takes one banner view through creation, loading, showing, hiding and destruction, and logs its
 * events. LoadAd creates the view when there is none, while showing, hiding and destroying do
 * nothing without one. The listeners are attached as soon as a view is created, before its first
 * load, and each one queues its log line for the main thread.
 */
#include "game/ads/BannerViewController.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/ads/detail/AdUnitLines.h"

namespace game {

using ads_detail::onMainThread;
using ads_detail::unitLine;

namespace {

constexpr const char* kPrefix = "Banner view";

// Empty when the view is gone or has no response. The locked pointer keeps the view alive during
// the call.
std::string responseText(const std::weak_ptr<engine::BannerView>& view) {
  auto v = view.lock();
  std::optional<engine::ResponseInfo> info = v ? v->responseInfo() : std::nullopt;
  return info ? info->toString() : std::string();
}

}  // namespace

void BannerViewController::CreateBannerView() {
  engine::log::info("Creating banner view.[AdUnitId: " + adUnitId + "] ");
  // Checked before the old view is destroyed, so a blank identifier leaves an existing banner in
  // place.
  if (ads_detail::isBlank(adUnitId)) {
    engine::log::error("Banner Ad Unit ID missing.");
    return;
  }
  if (_bannerView) DestroyAd();
  _bannerView = engine::BannerView::create(adUnitId, engine::AdSize::banner(), engine::AdPosition::Top);
  RegisterEventHandlers(*_bannerView);
  engine::log::info("Banner view created.[AdUnitId: " + adUnitId + "]");
}

void BannerViewController::LoadAd() {
  // Creation gives no view when the identifier is blank, hence the second test below.
  if (!_bannerView) CreateBannerView();
  const engine::AdRequest request;
  engine::log::info("Loading banner ad.");
  if (_bannerView) {
    _bannerView->loadAd(request);
  } else {
    engine::log::error(unitLine(kPrefix, adUnitId, " not created. Cannot load ad."));
  }
}

void BannerViewController::ShowAd() {
  if (!_bannerView) return;
  engine::log::info("Showing banner view.[AdUnitId: " + adUnitId + "]");
  _bannerView->show();
}

void BannerViewController::HideAd() {
  if (!_bannerView) return;
  engine::log::info("Hiding banner view.[AdUnitId: " + adUnitId + "]");
  // The view is kept, so ShowAd still has one to work on.
  _bannerView->hide();
}

void BannerViewController::DestroyAd() {
  if (!_bannerView) return;
  engine::log::info("Destroying banner view.[AdUnitId: " + adUnitId + "]");
  _bannerView->destroy();
  // With the pointer empty, the next LoadAd builds a new view.
  _bannerView.reset();
}

void BannerViewController::LogResponseInfo() {
  if (!_bannerView) return;
  if (std::optional<engine::ResponseInfo> info = _bannerView->responseInfo()) engine::log::info(info->toString());
}

// Call once per view: a second call would add a second set of listeners and log each event twice.
// The lines read adUnitId when they run on the main thread, so an identifier changed in the
// meantime is the one logged.
void BannerViewController::RegisterEventHandlers(engine::BannerView& view) {
  engine::Ref<BannerViewController> self(this);
  // Weak: the view holds these listeners.
  std::weak_ptr<engine::BannerView> weakView = view.weak_from_this();
  // The weak pointer is passed on to the queued lambda, which reads the response there; if the
  // view has been freed by then, the line ends with no response text.
  view.onLoaded.add([self, weakView] {
    onMainThread(self, [weakView](BannerViewController& c) {
      engine::log::info(unitLine(kPrefix, c.adUnitId, " loaded an ad with response : " + responseText(weakView)));
    });
  });
  // The error is captured by value because the queued lambda runs after this callback's argument
  // is gone.
  view.onLoadFailed.add([self](engine::AdError error) {
    onMainThread(self, [error](BannerViewController& c) {
      engine::log::error(unitLine(kPrefix, c.adUnitId, " failed to load an ad with error : " + error.toString()));
    });
  });
  view.onPaid.add([self](engine::AdValue value) {
    onMainThread(self, [value](BannerViewController& c) {
      engine::log::info(ads_detail::paidLine(kPrefix, c.adUnitId, value));
    });
  });
  view.onImpressionRecorded.add([self] {
    onMainThread(self, [](BannerViewController& c) {
      engine::log::info(unitLine(kPrefix, c.adUnitId, " recorded an impression."));
    });
  });
  view.onClicked.add([self] {
    onMainThread(self, [](BannerViewController& c) {
      engine::log::info(unitLine(kPrefix, c.adUnitId, " was clicked."));
    });
  });
  view.onFullScreenContentOpened.add([self] {
    onMainThread(self, [](BannerViewController& c) {
      engine::log::info(unitLine(kPrefix, c.adUnitId, " full screen content opened."));
    });
  });
  view.onFullScreenContentClosed.add([self] {
    onMainThread(self, [](BannerViewController& c) {
      engine::log::info(unitLine(kPrefix, c.adUnitId, " full screen content closed."));
    });
  });
}

}  // namespace game
