/*
 * Holds what the four kinds of full-screen ad share, along with their load and show calls. A load
 * passes through loadAs to the service, whose answer is turned into an ad of the requested class;
 * a show passes through present, which hands the ad back to the service with its reward callback.
 * The service is reached by way of service(), so an ad that outlives it does nothing instead of
 * following a dead pointer.
 */
#include "engine/services/FullScreenAd.h"

#include <utility>

#include "engine/services/AdvertisingService.h"
#include "engine/services/AppOpenAd.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardedAd.h"
#include "engine/services/RewardedInterstitialAd.h"

namespace engine {

FullScreenAd::FullScreenAd(AdvertisingService& service, AdKind kind, ResponseInfo info)
    : service_(&service), serviceAlive_(service.aliveToken()), kind_(kind), info_(std::move(info)) {}

AdvertisingService* FullScreenAd::service() const { return serviceAlive_.expired() ? nullptr : service_; }

void FullScreenAd::destroy() {
  // The exchange lets the first call through and makes repeats harmless. The flag is already set
  // when the service takes the ad off screen, so canShowAd() is false by then.
  if (destroyed_.exchange(true)) return;
  if (AdvertisingService* s = service()) s->takeOffScreen(*this);
  // Releases what the listeners hold; a raise under way keeps its snapshot.
  onPaid.clear();
  onImpressionRecorded.clear();
  onClicked.clear();
  onFullScreenContentOpened.clear();
  onFullScreenContentClosed.clear();
  onFullScreenContentFailed.clear();
}

void FullScreenAd::present(std::function<void(const AdReward&)> onReward) {
  // shared_from_this needs the ad to be owned by a shared_ptr, as loadAs makes it; on an ad held
  // any other way it throws std::bad_weak_ptr.
  if (AdvertisingService* s = service()) s->present(shared_from_this(), std::move(onReward));
}

// Defined here and not in the header, so it can be instantiated only in this file; the load of a
// new kind belongs here too.
template <class Ad>
void FullScreenAd::loadAs(AdKind kind, const std::string& adUnitId,
                          std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> done) {
  AdvertisingService::instance().loadFullScreen(
      kind, adUnitId,
      [done = std::move(done)](AdvertisingService& service, std::optional<ResponseInfo> info,
                               std::optional<AdError> error) {
        // The ad exists only when the service supplies a response. An error travels separately, so
        // done may receive an ad, an error, both or neither. make_shared is why the ad
        // constructors are public.
        std::shared_ptr<Ad> ad = info ? std::make_shared<Ad>(service, std::move(*info)) : nullptr;
        if (done) done(std::move(ad), std::move(error));
      });
}

InterstitialAd::InterstitialAd(AdvertisingService& service, ResponseInfo info)
    : FullScreenAd(service, AdKind::Interstitial, std::move(info)) {}
void InterstitialAd::load(const std::string& adUnitId, const AdRequest&, LoadDone done) {
  loadAs<InterstitialAd>(AdKind::Interstitial, adUnitId, std::move(done));
}
// Interstitial and app-open ads carry no reward, so they pass an empty callback.
void InterstitialAd::show() { present(nullptr); }

AppOpenAd::AppOpenAd(AdvertisingService& service, ResponseInfo info)
    : FullScreenAd(service, AdKind::AppOpen, std::move(info)) {}
void AppOpenAd::load(const std::string& adUnitId, const AdRequest&, LoadDone done) {
  loadAs<AppOpenAd>(AdKind::AppOpen, adUnitId, std::move(done));
}
void AppOpenAd::show() { present(nullptr); }

RewardedAd::RewardedAd(AdvertisingService& service, ResponseInfo info)
    : FullScreenAd(service, AdKind::Rewarded, std::move(info)) {}
void RewardedAd::load(const std::string& adUnitId, const AdRequest&, LoadDone done) {
  loadAs<RewardedAd>(AdKind::Rewarded, adUnitId, std::move(done));
}
void RewardedAd::show(std::function<void(const AdReward&)> onReward) { present(std::move(onReward)); }

RewardedInterstitialAd::RewardedInterstitialAd(AdvertisingService& service, ResponseInfo info)
    : FullScreenAd(service, AdKind::RewardedInterstitial, std::move(info)) {}
void RewardedInterstitialAd::load(const std::string& adUnitId, const AdRequest&, LoadDone done) {
  loadAs<RewardedInterstitialAd>(AdKind::RewardedInterstitial, adUnitId, std::move(done));
}
void RewardedInterstitialAd::show(std::function<void(const AdReward&)> onReward) { present(std::move(onReward)); }

}  // namespace engine
