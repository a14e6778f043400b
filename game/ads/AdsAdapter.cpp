/*
 * Takes the game's ad requests to the active ads manager and runs at most one counted full-screen
 * flow at a time. The counted entries check the manager and the placement's switch, and for
 * interstitials and app-open ads the cooldown, then fill in a FullscreenFlowSteps for
 * ShowFullscreenWithDelay. That either counts down to a ready ad or starts a sequence that loads
 * one and polls for it. flow_ marks the request under way: it is set before the panel begins and
 * released in countdownDismissed, so a panel that ends must report there before another request is
 * accepted. The facade, the manager and the timer anchor live in State, which awake fills.
 */
#include "game/ads/AdsAdapter.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string_view>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/SavedPrefs.h"
#include "game/ads/AdMobAdsManager.h"
#include "game/ads/AdSafetyManager.h"
#include "game/ads/CountdownController.h"
#include "game/ads/FullscreenAdState.h"
#include "game/ads/IAdUnitProvider.h"
#include "game/ads/IAdsManager.h"
#include "game/ads/detail/AdUnitLines.h"
#include "game/startup/MainThreadDispatcher.h"

namespace game {

namespace {

// The manager is held twice: as a reference to its component and as the raw interface pointer into
// that same component. The raw pointer cannot show that the component has gone, so read it through
// Instance(), which tests the reference first.
struct State {
  engine::Ref<AdsAdapter> self;
  engine::Ref<engine::Component> managerObject;
  IAdsManager* manager = nullptr;
  // Real seconds since start-up of the automatic timer's last attempt.
  float autoInterstitialAnchor = 0;
  // Kept here and not in the facade, because the warning it limits is given when there is no
  // facade.
  bool warnedNoFacade = false;
};

State& state() { return engine::engineState<State>(); }

// Null until awake has kept a facade and again after that facade's onDestroy, so callers test the
// result.
AdsAdapter* self() { return state().self.get(); }

// A caller's action: what it throws is logged, never passed on.
void runGuarded(const AdsAdapter::Action& action) {
  // An empty action is a normal argument, as the button entries pass nullptr. Calling it would
  // throw std::bad_function_call and log an exception for nothing.
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    engine::log::exception(e);
  } catch (...) {
    engine::log::exception("Unknown exception in an ads action");
  }
}

// Runs the action the first time it is called and never again.
AdsAdapter::Action oneShot(AdsAdapter::Action action) {
  // Copies of a std::function copy what it captures, so the action sits in a shared slot: running
  // one copy of the wrapper spends them all.
  auto slot = std::make_shared<AdsAdapter::Action>(std::move(action));
  return [slot] {
    // Taken out and the slot emptied before the run, so an action that reaches its own wrapper
    // again finds nothing to run. The explicit nullptr is needed because a moved-from
    // std::function has an unspecified value.
    AdsAdapter::Action run = std::move(*slot);
    *slot = nullptr;
    runGuarded(run);
  };
}

// The four-iterator std::equal also compares lengths: "AdMob" equals "admob", but "admob2" does
// not. The unsigned char parameters keep negative char values away from std::tolower, where they
// would be undefined behaviour.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace

IAdsManager* AdsAdapter::Instance() {
  State& s = state();
  return s.managerObject ? s.manager : nullptr;
}

// The cast decides both fields: null, or a component that does not implement IAdsManager, clears
// the pair, so the reference and the interface pointer are set or empty together.
void AdsAdapter::SetInstance(engine::Component* manager) {
  State& s = state();
  s.manager = dynamic_cast<IAdsManager*>(manager);
  s.managerObject = s.manager ? manager : nullptr;
}

bool AdsAdapter::HasInternet() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// The flag belongs to the caller, one for each kind of warning, so one missing reference does not
// silence the message about another.
bool AdsAdapter::warnOnce(bool& warned, const char* message) {
  if (!warned) engine::log::warning(message, this);
  warned = true;
  return false;
}

// Start-up.

void AdsAdapter::awake() {
  State& s = state();
  // A second facade removes its whole object, children included, and returns before touching
  // State, the cooldown or the banner.
  if (s.self && s.self.get() != this) {
    engine::destroy(&gameObject());
    return;
  }
  // The static self is set only once this facade stays, so no call reaches
  // a facade that is about to go.
  if (s.managerObject) {
    engine::log::warning("[AdsAdapter] Multiple instances detected. This can cause issues. Destroying duplicate.",
                         this);
    engine::destroy(&gameObject());
    return;
  }
  s.self = this;
  engine::dontDestroyOnLoad(&gameObject());
  FullscreenAdState::Initialize(gameObject());

  // EnsureManagers has to come before SwitchTo, which only looks at admobManager and reports an
  // error when it is still empty.
  const AdsProvider selected = ResolveProvider();
  EnsureManagers();
  SwitchTo(selected);

  // Read from admobManager rather than Instance(), so the configuration is taken even when
  // SwitchTo activated no provider.
  if (admobManager && admobManager->AdsConfig()) {
    _adsConfig = admobManager->AdsConfig();
    FullscreenAdState::ConfigureCooldown(_adsConfig->enableFullscreenCooldown, _adsConfig->fullscreenCooldownSeconds);
  }
  // Starting the anchor at the present time makes the first automatic interstitial wait a full
  // interval from here, not from the start of the process.
  s.autoInterstitialAnchor = engine::Time::realtimeSinceStartup();
  if (IAdsManager* manager = Instance()) manager->Initialize();
  showBanner();
}

void AdsAdapter::onDestroy() {
  State& s = state();
  // A duplicate being destroyed runs this too; without the comparison it would clear the reference
  // to the facade that stays.
  if (s.self.get() == this) s.self = nullptr;
}

std::string AdsAdapter::GetRuntimeOverrideValue(const std::string& key) {
  return engine::SavedPrefs::getString(key, "");
}

AdsProvider AdsAdapter::ResolveProvider() const {
  // A saved value other than the two known names falls through to the scene's choice, as does an
  // empty override key or one with nothing saved.
  if (!runtimeOverrideKey.empty() && engine::SavedPrefs::hasKey(runtimeOverrideKey)) {
    // Compared as saved: a blank around the name keeps the configured provider.
    const std::string value = GetRuntimeOverrideValue(runtimeOverrideKey);
    if (equalsIgnoringCase(value, "admob")) return AdsProvider::AdMob;
    if (equalsIgnoringCase(value, "cas")) return AdsProvider::CAS;
  }
  if (provider == AdsProvider::Auto || provider == AdsProvider::AdMob) return AdsProvider::AdMob;
  return provider;
}

void AdsAdapter::EnsureManagers() {
  if (!admobManager) admobManager = getComponentInChildren<AdMobAdsManager>(true);
  // With creation switched off admobManager stays empty; SwitchTo then logs the error and no
  // provider becomes active.
  if (admobManager || !createIfMissing) return;
  engine::GameObject* child = engine::GameObject::create("AdMobAdsManager");
  child->transform().setParent(&transform(), false);
  admobManager = child->addComponent<AdMobAdsManager>();
}

void AdsAdapter::SwitchTo(AdsProvider selected) {
  AdMobAdsManager* manager = admobManager.get();
  // A manager on the facade's own object stays as it is.
  engine::GameObject* managerObject = manager && &manager->gameObject() != &gameObject() ? &manager->gameObject()
                                                                                           : nullptr;
  // Switched off before the choice is examined, so each error return below leaves a child manager
  // inactive and unregistered. Only the AdMob path turns it on again.
  if (managerObject) managerObject->setActive(false);
  if (selected == AdsProvider::CAS) {
    engine::log::error("[AdsAdapter] CAS selected but CAS_AVAILABLE define or SDK is missing.", this);
    return;
  }
  if (selected != AdsProvider::AdMob) {
    engine::log::error("[AdsAdapter] Provider resolution failed.", this);
    return;
  }
  if (!manager) {
    engine::log::error("[AdsAdapter] AdMob selected but AdMobAdsManager missing.", this);
    return;
  }
  if (managerObject) managerObject->setActive(true);
  SetInstance(manager);
  engine::log::info("[AdsAdapter] Using AdMob", this);
}

bool AdsAdapter::CanRunPlacement(AdPlacement placement, bool requireInternet) {
  // The cheap tests come first. GetId logs the choice it makes, so a placement that cannot run
  // anyway adds no line to the log.
  if (!Instance() || (requireInternet && !HasInternet())) return false;
  AdMobAdsManager* manager = admobManager.get();
  if (!manager || !manager->adUnitProvider) return false;
  return !ads_detail::isBlank(manager->adUnitProvider->GetId(placement));
}

// Banner.

void AdsAdapter::showBanner() {
  // The background and the banner itself are handled apart: the background follows even without an
  // active manager, and the manager is called even without a facade.
  if (AdsAdapter* a = self()) {
    if (a->bannerBg)
      a->bannerBg->setActive(true);
    else
      a->warnOnce(a->warnedNoBannerBg_, "[AdsAdapter] No banner background (bannerBg) set.");
  }
  if (IAdsManager* manager = Instance()) manager->ShowBanner();
}

void AdsAdapter::hideBanner() {
  if (AdsAdapter* a = self()) {
    if (a->bannerBg)
      a->bannerBg->setActive(false);
    else
      a->warnOnce(a->warnedNoBannerBg_, "[AdsAdapter] No banner background (bannerBg) set.");
  }
  if (IAdsManager* manager = Instance()) manager->HideBanner();
}

void AdsAdapter::loadBanner() {
  if (IAdsManager* manager = Instance()) manager->LoadBanner();
}

// Entries.

namespace {

// The facade's ads manager, for its load-failed queries.
engine::Ref<AdMobAdsManager> admob() {
  AdsAdapter* a = self();
  return a ? a->admobManager : nullptr;
}

}  // namespace

// Each early return runs closeEvent itself, so a caller that continues its game from that action
// is not left waiting when no ad comes.
void AdsAdapter::showInterstitialWithDelayWithCloseEvent(Action closeEvent, bool SceneWillChange,
                                                         AdPlacement placement, float preRollCountdownSeconds) {
  IAdsManager* manager = Instance();
  AdsAdapter* a = self();
  if (!manager || !a) {
    runGuarded(closeEvent);
    return;
  }
  const std::string name = ToString(placement);
  if (!manager->IsPlacementEnabled(placement)) {
    engine::log::info("Placement disabled: " + name, a);
    runGuarded(closeEvent);
    return;
  }
  if (!FullscreenAdState::CanShowFullscreenAd()) {
    engine::log::info("Fullscreen cooldown active, skipping interstitial: " + name, a);
    runGuarded(closeEvent);
    return;
  }
  FullscreenFlowSteps steps;
  steps.label = "Interstitial (" + name + ")";
  steps.countdownSeconds = preRollCountdownSeconds;
  steps.sceneWillChange = SceneWillChange;
  steps.preLoadDelaySeconds = 0;
  // The manager is looked up again at each call, since these steps run over many frames and the
  // one found above may be gone by then.
  steps.isReady = [placement] {
    IAdsManager* m = Instance();
    return m && m->IsInterstitialReady(placement);
  };
  steps.loadFailed = [placement, manager = admob()] { return manager && manager->HasInterstitialLoadFailed(placement); };
  steps.load = [placement] { loadInterstitial(placement); };
  // Without a manager nobody else would run the close action, so it is run here to complete the
  // request.
  steps.show = [placement](Action close) {
    if (IAdsManager* m = Instance())
      m->ShowInterstitialWithPostCloseEvent(std::move(close), placement);
    else
      close();
  };
  // A copy, made before closeEvent is moved on the next line. The two never both run: the flow
  // calls onUnavailable only on returns that come before it wraps closeEvent in its own one-shot.
  steps.onUnavailable = closeEvent;
  a->ShowFullscreenWithDelay(steps, std::move(closeEvent));
}

void AdsAdapter::showPreGameplayInterstitial(Action closeEvent, bool sceneWillChange) {
  showInterstitialWithDelayWithCloseEvent(std::move(closeEvent), sceneWillChange, AdPlacement::InterstitialPreGameplay,
                                          1.0f);
}

void AdsAdapter::showSplashInterstitial(Action closeEvent, bool sceneWillChange) {
  showInterstitialWithDelayWithCloseEvent(std::move(closeEvent), sceneWillChange, AdPlacement::InterstitialSplash,
                                          1.0f);
}

void AdsAdapter::showInterstitialForButton() {
  showInterstitialWithDelayWithCloseEvent(nullptr, false, AdPlacement::InterstitialDefault, 1.0f);
}

void AdsAdapter::showInterstitialSplashForButton() {
  showInterstitialWithDelayWithCloseEvent(nullptr, false, AdPlacement::InterstitialSplash, 1.0f);
}

void AdsAdapter::showInterstitialPreGameplayForButton() {
  showInterstitialWithDelayWithCloseEvent(nullptr, false, AdPlacement::InterstitialPreGameplay, 1.0f);
}

void AdsAdapter::showAppOpenWithDelay(Action closeEvent) {
  IAdsManager* manager = Instance();
  AdsAdapter* a = self();
  if (!manager || !a) {
    runGuarded(closeEvent);
    return;
  }
  if (!manager->IsPlacementEnabled(AdPlacement::AppOpen)) {
    engine::log::info("Placement disabled: " + ToString(AdPlacement::AppOpen), a);
    runGuarded(closeEvent);
    return;
  }
  // The flag is spent by the first request that gets this far. A disabled placement returns
  // earlier and leaves it set, while a request during the cooldown still uses it up.
  if (a->skipAppOpen) {
    a->skipAppOpen = false;
    runGuarded(closeEvent);
    return;
  }
  if (!FullscreenAdState::CanShowFullscreenAd()) {
    engine::log::info("Fullscreen cooldown active, skipping app open ad", a);
    runGuarded(closeEvent);
    return;
  }
  if (a->appOpenFlowRunning) {
    engine::log::info("App open flow already running.", a);
    return;
  }
  a->appOpenFlowRunning = true;
  FullscreenFlowSteps steps;
  steps.label = "App open ad";
  steps.countdownSeconds = 1.0f;
  // Applies only when the ad has to be loaded; a ready ad goes straight to its countdown of 1 s.
  steps.preLoadDelaySeconds = 0.5f;
  steps.sceneWillChange = false;
  steps.isReady = [] {
    IAdsManager* m = Instance();
    return m && m->IsAppOpenReady();
  };
  steps.loadFailed = [manager = admob()] { return manager && manager->HasAppOpenLoadFailed(); };
  steps.load = [] { loadAppOpen(); };
  steps.show = [](Action close) {
    if (IAdsManager* m = Instance()) m->ShowAppOpenWithPostCloseEvent(std::move(close));
  };
  steps.onUnavailable = [closeEvent] {
    setAppopenAdFlowRunning(false);
    runGuarded(closeEvent);
  };
  steps.closeWhenRefused = false;
  a->ShowFullscreenWithDelay(steps, std::move(closeEvent));
}

void AdsAdapter::showAppOpenWithDelayForButton() { showAppOpenWithDelay(nullptr); }

void AdsAdapter::showRewardedVideo(Action processReward, Action closeEvent) {
  IAdsManager* manager = Instance();
  if (manager && manager->IsRewardedReady()) {
    // Readiness is settled first, so the banner goes only when there is an ad to show in its
    // place.
    hideBanner();
    // The reward comes on the SDK's side; the caller gets it on the main
    // thread.
    manager->ShowRewarded(
        [processReward = std::move(processReward)] {
          MainThreadDispatcher::Enqueue([processReward] { runGuarded(processReward); });
        },
        std::move(closeEvent));
    return;
  }
  AdsAdapter* a = self();
  if (!a) {
    State& s = state();
    if (!s.warnedNoFacade)
      engine::log::warning("[AdsAdapter] No ads facade in the scene; the rewarded ad's failure panel cannot show.");
    s.warnedNoFacade = true;
    return;
  }
  a->startFailurePanel();
}

// No cooldown test here, unlike the interstitial and app-open entries. Without an active manager
// the close action runs and then, if there is a facade, the failure panel shows.
void AdsAdapter::showRewardedVideoWithDelay(Action processReward, Action closeEvent) {
  IAdsManager* manager = Instance();
  AdsAdapter* a = self();
  if (!manager || !a) {
    runGuarded(closeEvent);
    if (a) a->startFailurePanel();
    return;
  }
  if (!manager->IsPlacementEnabled(AdPlacement::Rewarded)) {
    engine::log::info("Placement disabled: " + ToString(AdPlacement::Rewarded), a);
    runGuarded(closeEvent);
    return;
  }
  // The steps outlive this call, so they hold a reference they can test instead of the plain
  // pointer a.
  engine::Ref<AdsAdapter> facade(a);
  // One per request: the reward, then the panel goes.
  Action rewardStep = [processReward = std::move(processReward), facade] {
    // Dismissing the panel after the reward does not run the close action: the ad has been asked
    // for by then, so countdownDismissed leaves the close to the end of the ad.
    runGuarded(processReward);
    if (AdsAdapter* f = facade.get())
      if (CountdownController* panel = f->adsLoadingPanel.get()) panel->Dismiss();
  };
  FullscreenFlowSteps steps;
  steps.label = "Rewarded ad";
  steps.countdownSeconds = 1.0f;
  steps.preLoadDelaySeconds = 0;
  steps.sceneWillChange = false;
  steps.isReady = [] { return isRewardedReady(); };
  steps.loadFailed = [manager = admob()] { return manager && manager->HasRewardedLoadFailed(); };
  steps.load = [] { loadRewardedVideo(); };
  steps.show = [rewardStep](Action close) { showRewardedVideo(rewardStep, std::move(close)); };
  steps.onUnavailable = [closeEvent, facade] {
    runGuarded(closeEvent);
    if (AdsAdapter* f = facade.get()) f->startFailurePanel();
  };
  // Only the panel, unlike onUnavailable: when a load fails the flow has already run the close
  // action through flow->done.
  steps.onLoadFailed = [facade] {
    if (AdsAdapter* f = facade.get()) f->startFailurePanel();
  };
  a->ShowFullscreenWithDelay(steps, std::move(closeEvent));
}

void AdsAdapter::showRewardedVideoTestForButton() {
  showRewardedVideoWithDelay([] { engine::log::info("rewarded"); }, [] { engine::log::info("rewarded close event"); });
}

// Immediate shows and loads.

void AdsAdapter::showInterstitial(AdPlacement placement) {
  if (!FullscreenAdState::CanShowFullscreenAd()) return;
  hideBanner();
  if (IAdsManager* manager = Instance()) manager->ShowInterstitial(placement);
}

void AdsAdapter::showAppOpen() {
  if (!FullscreenAdState::CanShowFullscreenAd()) return;
  IAdsManager* manager = Instance();
  // Tested before hideBanner, so a request with no ad ready leaves the banner up.
  if (!manager || !manager->IsAppOpenReady()) return;
  hideBanner();
  manager->ShowAppOpen();
}

void AdsAdapter::loadInterstitial(AdPlacement placement) {
  if (IAdsManager* manager = Instance()) manager->LoadInterstitial(placement);
}

bool AdsAdapter::isInterstitialReady(AdPlacement placement) {
  IAdsManager* manager = Instance();
  return manager && manager->IsInterstitialReady(placement);
}

void AdsAdapter::loadRewardedVideo() {
  if (IAdsManager* manager = Instance()) manager->LoadRewarded();
}

bool AdsAdapter::isRewardedReady() {
  IAdsManager* manager = Instance();
  return manager && manager->IsRewardedReady();
}

void AdsAdapter::loadAppOpen() {
  if (IAdsManager* manager = Instance()) manager->LoadAppOpen();
}

void AdsAdapter::setAppopenAdFlowRunning(bool running) {
  if (AdsAdapter* a = self()) a->appOpenFlowRunning = running;
}

// The automatic interstitial.

void AdsAdapter::update() { TickAutoInterstitial(); }

void AdsAdapter::TickAutoInterstitial() {
  if (!Instance() || !_adsConfig || FullscreenAdState::IsFullscreenAdShowing()) return;
  if (!FullscreenAdState::ResolveRemoteBool(MonetizationKeys::AutoInterstitialEnabled,
                                            _adsConfig->enableAutoInterstitial))
    return;
  // The floor of one second keeps a remote value of 0 or less from starting an attempt on every
  // frame.
  const float interval = std::max(
      1.0f, FullscreenAdState::ResolveRemoteFloat(MonetizationKeys::AutoInterstitialIntervalSeconds,
                                                  _adsConfig->autoInterstitialIntervalSeconds));
  State& s = state();
  const float now = engine::Time::realtimeSinceStartup();
  // Counted from the later of the last attempt and the last full-screen close. With an interval of
  // 60, an attempt at 100 and a close at 130, the next attempt is due at 190, not 160.
  if (now - std::max(s.autoInterstitialAnchor, FullscreenAdState::LastFullscreenAdCloseTime()) < interval) return;
  // Tested before the anchor moves, so an attempt held back by the cooldown is tried again next
  // frame instead of after another whole interval.
  if (!FullscreenAdState::CanShowFullscreenAd()) return;
  // The anchor moves whether or not an ad then shows.
  s.autoInterstitialAnchor = now;
  engine::log::info("[AdsAdapter] Auto-interstitial interval elapsed, showing interstitial.", this);
  showInterstitialWithDelayWithCloseEvent(nullptr, false, AdPlacement::InterstitialDefault, 5.0f);
}

// The failure panel.

void AdsAdapter::startFailurePanel() { startSequence(adFailedToShow()); }

engine::Sequence AdsAdapter::adFailedToShow() {
  if (!adFailedToShowPanel) {
    warnOnce(warnedNoFailurePanel_, "[AdsAdapter] No failure panel (adFailedToShowPanel) set.");
    co_return;
  }
  adFailedToShowPanel->setActive(true);
  co_await engine::WaitForSecondsRealtime{3.0f};
  // Tested again because the panel may have been destroyed during the wait, for instance with its
  // scene.
  if (adFailedToShowPanel) adFailedToShowPanel->setActive(false);
}

// The full-screen flow.

void AdsAdapter::prepareForAd(bool sceneWillChange) {
  if (AdSafetyManager* safety = AdSafetyManager::Instance()) safety->PrepareForAdLoad(sceneWillChange);
}

// The order of the tests decides which action answers the caller. Up to the creation of the flow a
// refusal runs onUnavailable or closeEvent directly; after it, the caller's close is reached only
// through flow->done.
void AdsAdapter::ShowFullscreenWithDelay(const FullscreenFlowSteps& steps, Action closeEvent) {
  if (!Instance()) {
    runGuarded(steps.onUnavailable);
    return;
  }
  // The panel serves one request at a time; restarting it for a second one
  // would drop the first one's close action.
  if (flow_) {
    engine::log::info(steps.label + " skipped: another full-screen ad is under way.", this);
    if (steps.closeWhenRefused) runGuarded(closeEvent);
    return;
  }
  CountdownController* panel = adsLoadingPanel.get();
  if (!panel) {
    warnOnce(warnedNoPanel_, "[AdsAdapter] No countdown panel (adsLoadingPanel) set; full-screen ads are skipped.");
    runGuarded(steps.onUnavailable);
    return;
  }

  const bool ready = steps.isReady && steps.isReady();
  // The network matters only for loading: an ad that is already ready is shown offline too.
  if (!ready && !HasInternet()) {
    runGuarded(steps.onUnavailable);
    return;
  }

  auto flow = std::make_shared<Flow>();
  flow->done = oneShot(std::move(closeEvent));
  // Stored before the panel begins, so a dismissal that comes during Begin or prepareForAd finds
  // the request and completes it.
  flow_ = flow;

  if (ready) {
    Action close = closeAction(flow, steps.label + " close event invoked after delay");
    // show is copied into the callback because steps refers to the entry's local variable, which
    // is gone when the countdown ends. adRequested is set before the show, so a dismissal from
    // then on does not complete the request early.
    panel->Begin(steps.countdownSeconds, [flow, show = steps.show, close] {
      flow->adRequested = true;
      show ? show(close) : close();
    });
    prepareForAd(steps.sceneWillChange);
    return;
  }

  // The panel begins before the load, so that a load answered at once finds
  // it counting and can cancel or dismiss it.
  engine::Ref<AdsAdapter> facade(this);
  // On this path the panel's default time is the limit for the load. The sequence has none of its
  // own and would otherwise poll on.
  panel->Begin(panel->defaultSeconds, [facade, done = flow->done] {
    // Still loading at the call point: the request gives up.
    if (facade) facade->stopLoadAndShowRoutine();
    done();
  });
  prepareForAd(steps.sceneWillChange);
  // The close action has then run already, and a sequence started now would load and show an ad
  // for a finished request.
  if (flow_ != flow) return;  // the panel went away meanwhile
  _loadAndShowRoutine = startSequence(LoadAndShowFullscreen(steps, flow));
}

// Both parameters are taken by value on purpose: the coroutine keeps its own copies, while
// references would dangle once the caller returned at the first wait.
engine::Sequence AdsAdapter::LoadAndShowFullscreen(FullscreenFlowSteps steps, std::shared_ptr<Flow> flow) {
  if (steps.preLoadDelaySeconds > 0) co_await engine::WaitForSecondsRealtime{steps.preLoadDelaySeconds};
  runGuarded(steps.load);
  for (;;) {
    // Ready is tested before failed, so an ad that can be shown wins over a failure mark. With
    // neither, the loop looks again next frame until the panel's callback or dismissal stops it.
    if (steps.isReady && steps.isReady()) {
      engine::log::info(steps.label + " loaded in load-and-show, presenting.", this);
      // Set before the panel is touched, so that ending the panel from here on leaves the close
      // action to the ad.
      flow->adRequested = true;
      if (CountdownController* panel = adsLoadingPanel.get()) panel->CancelCountdown();
      Action close = closeAction(flow, steps.label + " close event invoked in load-and-show");
      _loadAndShowRoutine = {};
      if (!steps.show) {
        close();
        co_return;
      }
      try {
        steps.show(close);
      } catch (const std::exception& e) {
        engine::log::exception(e, this);
      }
      co_return;
    }
    if (steps.loadFailed && steps.loadFailed()) {
      engine::log::info(steps.label + " load failed, early-out of load-and-show.", this);
      // Cleared before Dismiss, because countdownDismissed stops the routine still on record. With
      // the handle in place this sequence would stop itself and onLoadFailed would not run.
      _loadAndShowRoutine = {};
      if (CountdownController* panel = adsLoadingPanel.get()) panel->Dismiss();
      // Usually spent already by the dismissal above. It still matters when the panel is gone, and
      // the one-shot makes a second call harmless.
      flow->done();
      runGuarded(steps.onLoadFailed);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

AdsAdapter::Action AdsAdapter::closeAction(const std::shared_ptr<Flow>& flow, std::string line) {
  engine::Ref<AdsAdapter> facade(this);
  // flow->done already limits the caller's action to one run; this outer one-shot does the same
  // for the log line and the dismissal, should the manager report the close twice.
  return oneShot([facade, flow, line = std::move(line)] {
    // Runs before the panel goes, so a full-screen request made inside the caller's action is
    // refused while the panel still serves this flow.
    flow->done();
    engine::log::info(line);
    AdsAdapter* a = facade.get();
    CountdownController* panel = a ? a->adsLoadingPanel.get() : nullptr;
    // Dismissed again when its panel has ended already, so the banner comes
    // back after the ad; but never the panel of a later request.
    if (panel && (!a->flow_ || a->flow_ == flow)) panel->Dismiss();
  });
}

void AdsAdapter::stopLoadAndShowRoutine() {
  // An empty handle means nothing is running, so the timeout and the dismissal can both call this
  // in either order.
  if (!_loadAndShowRoutine) return;
  stopSequence(_loadAndShowRoutine);
  _loadAndShowRoutine = {};
}

void AdsAdapter::countdownDismissed(CountdownController& panel) {
  AdsAdapter* a = self();
  if (!a || !a->flow_ || a->adsLoadingPanel.get() != &panel) return;
  // Moved out before anything runs, so the caller's close action can start a new request at once
  // and a repeated dismissal finds no flow. The local pointer keeps the Flow alive while its
  // action runs.
  const std::shared_ptr<Flow> flow = std::move(a->flow_);
  a->flow_.reset();
  // Two cases: dismissed while loading, adRequested is false and the close runs below; dismissed
  // with the ad already asked for, only flow_ is released and the close waits for closeAction.
  if (flow->adRequested) return;
  // Dismissed before its ad was asked for (a failed load, or the panel's own
  // button): the request ends here.
  a->stopLoadAndShowRoutine();
  flow->done();
}

}  // namespace game
