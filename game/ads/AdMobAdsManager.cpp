/*
 * Routes ad requests by placement to the handler components held in the manager's fields, and
 * wraps the tracked full-screen shows in close handling. Start-up goes from Create, which wires
 * the handlers, through Initialize, which builds the validator and the identifier provider, to
 * OnSdkStarted on the main thread, which preloads. A tracked show subscribes a one-shot close and
 * marks the full-screen state opened before it calls ShowAd, then undoes both if the show is
 * refused. Start-up completion is an atomic flag in engine state, apart from the manager's own
 * fields.
 */
#include "game/ads/AdMobAdsManager.h"

#include <atomic>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/AdvertisingService.h"
#include "game/ads/AdUnitProvider.h"
#include "game/ads/AdsPlacementValidator.h"
#include "game/ads/AdsRemoteSettings.h"
#include "game/ads/AppOpenAdHandler.h"
#include "game/ads/BannerAdHandler.h"
#include "game/ads/FullscreenAdState.h"
#include "game/ads/InterstitialAdHandler.h"
#include "game/ads/RewardedAdHandler.h"
#include "game/ads/detail/AdUnitLines.h"
#include "game/ads/detail/OneShotClose.h"

namespace game {

namespace {

// Held outside the manager so that the static SdkInitialized can answer without an instance.
struct State {
  // Written by the SDK's start-up completion, polled by the boot.
  std::atomic<bool> sdkInitialized{false};
};

State& state() { return engine::engineState<State>(); }

// An empty action does nothing and a throwing one is logged instead of propagated, so the steps
// that follow a caller's action still run.
void runGuarded(const IAdsManager::Action& action) {
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    engine::log::exception(e);
  } catch (...) {
    engine::log::exception("Unknown exception in an ads action");
  }
}

// The caller's action, then the full-screen state's close step.
IAdsManager::Action closeThenNotify(IAdsManager::Action action) {
  // The full-screen state hears of the close only after the caller's action has finished. Since
  // runGuarded swallows exceptions, a throwing action cannot keep that notification from going
  // out.
  return [action = std::move(action)] {
    runGuarded(action);
    FullscreenAdState::NotifyFullscreenAdClosed();
  };
}

// Components of type T on `object` and the switched-on objects below it, in
// hierarchy order. Switched-on rather than active in the hierarchy: while the
// manager wakes, its children's hierarchy flags have not caught up yet.
template <class T>
void collectBelow(const engine::GameObject& object, std::vector<T*>& out) {
  // The object's own components come first, then each child's subtree, depth first. The
  // switched-on test applies to children only, so the starting object is searched even when it is
  // itself off.
  for (T* c : object.getComponents<T>()) out.push_back(c);
  for (const engine::Transform* child : object.transform().children())
    if (child->gameObject().activeSelf()) collectBelow(child->gameObject(), out);
}

template <class T>
T* firstBelow(const engine::GameObject& object) {
  // With the order of collectBelow, a component on the object itself wins over one on a child.
  // Null when nothing matches.
  std::vector<T*> found;
  collectBelow(object, found);
  return found.empty() ? nullptr : found.front();
}

void missing(const char* handler) {
  engine::log::error(std::string("AdMobAdsManager: No ") + handler + " found; the placements it serves are off.");
}

}  // namespace

AdMobAdsManager::AdMobAdsManager() = default;
AdMobAdsManager::~AdMobAdsManager() = default;

bool AdMobAdsManager::SdkInitialized() { return state().sdkInitialized.load(); }

void AdMobAdsManager::awake() { Create(); }

void AdMobAdsManager::Create() {
  // Both awake and Initialize come here, and whichever is first does the work. A handler field or
  // justLoadOnDemand changed after that run is not picked up again.
  if (created_) return;
  created_ = true;
  if (!adsConfig) {
    engine::log::error("AdMobAdsManager: Missing ads configuration; ads are off.", this);
  } else if (adsConfig->useFirebaseBooleanToggleMode) {
    engine::log::info("Skipping AdsRemoteSettings JSON load (bool mode active)", this);
  } else {
    // Has to come before Initialize asks the provider for identifiers, because GetId reads the
    // loaded document.
    AdsRemoteSettings::Load();
    engine::log::info("Loaded AdsRemoteSettings JSON mode", this);
  }
  FindHandlers();
  // Runs after FindHandlers so that handlers found by the search get the flag too. The manager's
  // value overwrites the handler's own in both directions: a handler set to true goes back to
  // false when the manager's flag is false.
  for (InterstitialAdHandler* h : {interstitialHandler.get(), failedInterstitialHandler.get(),
                                   pauseInterstitialHandler.get(), levelCompleteInterstitialHandler.get()})
    if (h) h->justLoadOnDemand = justLoadOnDemand;
  if (rewardedHandler) rewardedHandler->justLoadOnDemand = justLoadOnDemand;
  if (appOpenAdHandler) appOpenAdHandler->justLoadOnDemand = justLoadOnDemand;
}

void AdMobAdsManager::FindHandlers() {
  if (!bannerHandler) bannerHandler = firstBelow<BannerAdHandler>(gameObject());
  std::vector<InterstitialAdHandler*> interstitials;
  collectBelow(gameObject(), interstitials);
  // Keeps an assigned field; otherwise takes the first handler in hierarchy order whose own
  // placement matches exactly. Of two handlers set to InterstitialPause the second is ignored, and
  // one set to InterstitialSplash matches none of the four calls below.
  const auto byPlacement = [&interstitials](engine::Ref<InterstitialAdHandler>& field, AdPlacement placement) {
    if (field) return;
    for (InterstitialAdHandler* h : interstitials) {
      if (h->placement != placement) continue;
      field = h;
      return;
    }
  };
  byPlacement(interstitialHandler, AdPlacement::InterstitialDefault);
  byPlacement(failedInterstitialHandler, AdPlacement::InterstitialGameOver);
  byPlacement(pauseInterstitialHandler, AdPlacement::InterstitialPause);
  byPlacement(levelCompleteInterstitialHandler, AdPlacement::InterstitialLevelComplete);
  if (!rewardedHandler) rewardedHandler = firstBelow<RewardedAdHandler>(gameObject());

  // Checked after the search, so a handler is reported only when its field is still empty.
  if (!bannerHandler) missing("banner handler");
  if (!interstitialHandler) missing("default interstitial handler");
  if (!failedInterstitialHandler) missing("game-over interstitial handler");
  if (!pauseInterstitialHandler) missing("pause interstitial handler");
  if (!levelCompleteInterstitialHandler) missing("level-complete interstitial handler");
  if (!rewardedHandler) missing("rewarded handler");
  if (!appOpenAdHandler) missing("app-open handler (appOpenAdHandler)");
}

void AdMobAdsManager::Initialize() {
  // Covers an Initialize that arrives before awake; otherwise it returns at once.
  Create();
  // Built before the disabled check, so that from here on IsPlacementEnabled asks the validator
  // even when ads are off.
  placementValidator = std::make_unique<AdsPlacementValidator>(adsConfig);
  adUnitProvider = std::make_shared<AdUnitProvider>(adsConfig);
  if (!placementValidator->AreAdsEnabled()) {
    engine::log::info("Ads are disabled via configuration.", this);
    // Anything polling SdkInitialized would otherwise keep waiting for an SDK that is not started
    // on this path. The handlers get no identifier here either.
    state().sdkInitialized.store(true);
    return;
  }
  // The default handler also serves the splash and pre-gameplay placements, but it is given the
  // InterstitialDefault identifier; none is looked up for the other two.
  const std::pair<InterstitialAdHandler*, AdPlacement> interstitials[] = {
      {interstitialHandler.get(), AdPlacement::InterstitialDefault},
      {failedInterstitialHandler.get(), AdPlacement::InterstitialGameOver},
      {pauseInterstitialHandler.get(), AdPlacement::InterstitialPause},
      {levelCompleteInterstitialHandler.get(), AdPlacement::InterstitialLevelComplete},
  };
  for (const auto& [handler, placement] : interstitials)
    if (handler) handler->SetAdUnitId(adUnitProvider->GetId(placement));
  if (rewardedHandler) rewardedHandler->SetAdUnitId(adUnitProvider->GetId(AdPlacement::Rewarded));
  // One handler serves both banner placements and gets the main-menu identifier.
  if (bannerHandler) bannerHandler->SetAdUnitId(adUnitProvider->GetId(AdPlacement::BannerMainMenu));
  if (appOpenAdHandler) appOpenAdHandler->SetAdUnitId(adUnitProvider->GetId(AdPlacement::AppOpen));

  // The handlers have their identifiers before the SDK is started, because its completion queues
  // the preloads of OnSdkStarted.
  engine::Ref<AdMobAdsManager> self(this);
  engine::AdvertisingService::instance().initialize([self](const engine::AdStartStatus&) {
    // Set straight from the callback, ahead of the queued step, so SdkInitialized can already be
    // true while the preloads have not begun.
    state().sdkInitialized.store(true);
    // Loads create ad objects and banner views, which belong to the main
    // thread.
    ads_detail::onMainThread(self, [](AdMobAdsManager& m) { m.OnSdkStarted(); });
  });
}

void AdMobAdsManager::OnSdkStarted() {
  // The banner is loaded whatever justLoadOnDemand says. Of the interstitials only the default one
  // is preloaded; the level-complete, game-over and pause ones wait for a LoadInterstitial call.
  if (IsPlacementEnabled(AdPlacement::BannerMainMenu)) LoadBanner();
  if (interstitialHandler && !interstitialHandler->justLoadOnDemand &&
      IsPlacementEnabled(AdPlacement::InterstitialDefault))
    interstitialHandler->LoadAd();
  if (rewardedHandler && !rewardedHandler->justLoadOnDemand && IsPlacementEnabled(AdPlacement::Rewarded))
    rewardedHandler->LoadAd();
  if (appOpenAdHandler && !appOpenAdHandler->justLoadOnDemand && IsPlacementEnabled(AdPlacement::AppOpen))
    appOpenAdHandler->LoadAd();
}

// Banner.

void AdMobAdsManager::LoadBanner() {
  if (bannerHandler) bannerHandler->LoadAd();
}

void AdMobAdsManager::ShowBanner() {
  if (bannerHandler) bannerHandler->ShowAd();
}

void AdMobAdsManager::HideBanner() {
  if (bannerHandler) bannerHandler->HideAd();
}

// Interstitials.

InterstitialAdHandler* AdMobAdsManager::GetInterstitialHandler(AdPlacement placement) const {
  // Null means either that the field is empty or that the placement is no interstitial: Rewarded,
  // for example, ends in the default case. Callers therefore test the pointer and need no check of
  // the placement.
  switch (placement) {
    case AdPlacement::InterstitialDefault:
    case AdPlacement::InterstitialSplash:
    case AdPlacement::InterstitialPreGameplay: return interstitialHandler.get();
    case AdPlacement::InterstitialLevelComplete: return levelCompleteInterstitialHandler.get();
    case AdPlacement::InterstitialGameOver: return failedInterstitialHandler.get();
    case AdPlacement::InterstitialPause: return pauseInterstitialHandler.get();
    default: return nullptr;
  }
}

void AdMobAdsManager::LoadInterstitial(AdPlacement placement) {
  // The placement is passed on because one handler can serve several: a splash request reaches the
  // default handler as InterstitialSplash.
  if (InterstitialAdHandler* h = GetInterstitialHandler(placement)) h->LoadAd(placement);
}

bool AdMobAdsManager::IsInterstitialReady(AdPlacement placement) {
  engine::log::info("inside admobadsmanager is interstitial ready check for placement: " + ToString(placement), this);
  InterstitialAdHandler* h = GetInterstitialHandler(placement);
  return h && h->IsReady();
}

void AdMobAdsManager::ShowInterstitial(AdPlacement placement) {
  if (InterstitialAdHandler* h = GetInterstitialHandler(placement)) h->ShowAd();
}

void AdMobAdsManager::ShowInterstitialWithPostCloseEvent(Action postCloseEvent, AdPlacement placement) {
  // One readiness test; the show itself says whether the ad went up.
  InterstitialAdHandler* h = GetInterstitialHandler(placement);
  // With no ad to show, the action runs at once on the caller's stack and the full-screen state is
  // left untouched, so the caller's flow goes on either way.
  if (!IsInterstitialReady(placement) || !h) {
    runGuarded(postCloseEvent);
    return;
  }
  // Subscribed before ShowAd, so that a close raised early is not missed. The action is copied,
  // not moved, because the refused-show path below still needs it.
  auto close = ads_detail::OneShotClose::Subscribe(h->_interstitialAd, closeThenNotify(postCloseEvent),
                                                   "Interstitial ad");
  // Every opened mark set here needs its counterpart: the close wrapper reports closed, and the
  // refused show below reports not shown.
  FullscreenAdState::NotifyFullscreenAdOpened();
  if (h->ShowAd()) return;
  // No close will come for an ad that never showed.
  close->Cancel();
  // The subscription is cancelled before this point, so the action cannot run a second time from a
  // late close. The state is put back first and the action runs after it, the reverse of the order
  // on a real close.
  FullscreenAdState::NotifyFullscreenAdNotShown();
  runGuarded(postCloseEvent);
}

// App-open ads.

void AdMobAdsManager::ShowAppOpenWithPostCloseEvent(Action postCloseEvent) {
  AppOpenAdHandler* h = appOpenAdHandler.get();
  // Unlike the interstitial and rewarded shows, this returns without running postCloseEvent, so a
  // caller cannot take the event as a sign that the call is over.
  if (!h || !h->IsReady() || !h->_appOpenAd) return;
  engine::Ref<BannerAdHandler> banner = bannerHandler;
  // The closure keeps its own reference to the banner, as it runs long after this call returns.
  // The banner comes back after the caller's action and before the state is told of the close. The
  // action can be moved in, since no path below runs it.
  Action closeAction = [postCloseEvent = std::move(postCloseEvent), banner] {
    runGuarded(postCloseEvent);
    if (banner) banner->ShowAd();
    FullscreenAdState::NotifyFullscreenAdClosed();
  };
  FullscreenAdState::NotifyFullscreenAdOpened();
  auto close = ads_detail::OneShotClose::Subscribe(h->_appOpenAd, std::move(closeAction), "App open ad");
  HideBanner();
  if (h->ShowAd()) return;
  // As with no ad ready: nothing runs, and the panel's end dismisses it.
  close->Cancel();
  FullscreenAdState::NotifyFullscreenAdNotShown();
}

void AdMobAdsManager::LoadAppOpen() {
  if (appOpenAdHandler) appOpenAdHandler->LoadAd();
}

bool AdMobAdsManager::IsAppOpenReady() { return appOpenAdHandler && appOpenAdHandler->IsReady(); }

void AdMobAdsManager::ShowAppOpen() {
  // Untracked: no close action, no hiding of the banner and no full-screen state.
  if (appOpenAdHandler && appOpenAdHandler->IsReady()) appOpenAdHandler->ShowAd();
}

// Rewarded ads.

void AdMobAdsManager::LoadRewarded() {
  if (rewardedHandler) rewardedHandler->LoadAd();
}

bool AdMobAdsManager::IsRewardedReady() { return rewardedHandler && rewardedHandler->IsReady(); }

void AdMobAdsManager::ShowRewarded(Action onAdResult, Action closeEvent) {
  RewardedAdHandler* h = rewardedHandler.get();
  // The readiness test comes first because it is false for a missing handler, which keeps the
  // dereference of h from being reached with null.
  if (!IsRewardedReady() || !h->_rewardedAd) {
    engine::log::error("Rewarded ad not ready; invoking close event without showing.", this);
    runGuarded(closeEvent);
    return;
  }
  // Copied, as for interstitials, because closeEvent is needed again if the show is refused.
  auto close = ads_detail::OneShotClose::Subscribe(h->_rewardedAd, closeThenNotify(closeEvent), "Rewarded ad");
  FullscreenAdState::NotifyFullscreenAdOpened();
  // The result action goes to the handler alone. After a refusal this method runs just closeEvent,
  // so a caller must not wait for onAdResult to continue.
  if (h->ShowAd(std::move(onAdResult))) return;
  close->Cancel();
  FullscreenAdState::NotifyFullscreenAdNotShown();
  runGuarded(closeEvent);
}

// Switches and load failures.

bool AdMobAdsManager::HasHandlerFor(AdPlacement placement) const {
  switch (placement) {
    case AdPlacement::BannerMainMenu:
    case AdPlacement::BannerGameplay: return static_cast<bool>(bannerHandler);
    case AdPlacement::Rewarded: return static_cast<bool>(rewardedHandler);
    case AdPlacement::AppOpen: return static_cast<bool>(appOpenAdHandler);
    // No handler field exists for this placement, so the answer is left to the validator alone.
    case AdPlacement::RewardedInterstitial: return true;
    default: return GetInterstitialHandler(placement) != nullptr;
  }
}

bool AdMobAdsManager::IsPlacementEnabled(AdPlacement placement) {
  if (!placementValidator) {
    engine::log::warning("AdMobAdsManager: " + ToString(placement) + " asked for before Initialize; it is off.", this);
    return false;
  }
  // Both must agree: a placement the configuration allows is still off when its handler field is
  // empty.
  return HasHandlerFor(placement) && placementValidator->IsPlacementEnabled(placement);
}

bool AdMobAdsManager::HasInterstitialLoadFailed(AdPlacement placement) const {
  const InterstitialAdHandler* h = GetInterstitialHandler(placement);
  return h && h->LoadFailed();
}

bool AdMobAdsManager::HasRewardedLoadFailed() const { return rewardedHandler && rewardedHandler->LoadFailed(); }

bool AdMobAdsManager::HasAppOpenLoadFailed() const { return appOpenAdHandler && appOpenAdHandler->LoadFailed(); }

}  // namespace game
