#pragma once
// The one entry through which the game asks for ads. A component on the ads
// root of the boot scene, kept across scene loads; its public operations are
// static, so callers need no reference to it. At start-up it picks the ads
// provider (the saved "ads_provider" overrides the scene's choice) and makes
// that provider's manager, a child of its object, the active one. It owns
// the banner background, the pre-ad countdown panel, the failure panel of
// rewarded ads, the automatic interstitial timer, and the full-screen flow
// behind every interstitial, app-open and counted rewarded request: the
// panel, the objects hidden meanwhile, the ad shown when it is ready or
// loaded, and the caller's close action, run once per request.
//
// Without a provider (none could be set up, or no facade exists yet) an
// interstitial or app-open request runs its close action at once, a rewarded
// one shows the failure panel for 3 s of real time and runs neither action.
//
// Main thread; SDK callbacks reach it through the main-thread queue.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdsConfiguration.h"
#include "game/ads/AdsProvider.h"
#include "game/ads/MonetizationKeys.h"

namespace engine {
class GameObject;
}

namespace game {

class AdMobAdsManager;
class CountdownController;
class IAdsManager;

class AdsAdapter : public engine::Component {
 public:
  using Action = std::function<void()>;

  // One full-screen request, as the entries describe it to the flow.
  struct FullscreenFlowSteps {
    // Names the request in the flow's log lines.
    std::string label;
    // Pre-roll counted when the ad is ready at the request.
    float countdownSeconds = 1.0f;
    // Passed to the hiding step.
    bool sceneWillChange = false;
    // Real-time wait before the load in the load-and-wait sequence.
    float preLoadDelaySeconds = 0.0f;
    std::function<bool()> isReady;
    // May be empty.
    std::function<bool()> loadFailed;
    Action load;
    // Shows the ad; the given close action is to run when it ends.
    std::function<void(Action)> show;
    // No ad can be had: no provider, or none ready and offline. May be empty.
    Action onUnavailable;
    // After a failed load. May be empty.
    Action onLoadFailed;
    // Whether a request refused because another flow is under way still gets
    // its close action (app-open requests do not).
    bool closeWhenRefused = true;
  };

  // An app-open flow is under way (one at a time).
  bool appOpenFlowRunning = false;
  // The manager's configuration asset, taken at start-up.
  std::shared_ptr<const AdsConfiguration> _adsConfig;
  // Required scene references.
  engine::Ref<CountdownController> adsLoadingPanel;
  engine::Ref<engine::GameObject> adFailedToShowPanel;
  engine::Ref<engine::GameObject> bannerBg;
  AdsProvider provider = AdsProvider::Auto;
  // Saved text that overrides the provider ("admob" or "cas", any case).
  std::string runtimeOverrideKey = MonetizationKeys::AdsProvider;
  // Found among the object's children (inactive ones too) when unset.
  engine::Ref<AdMobAdsManager> admobManager;
  // Make a manager child when none is found; it has no configuration asset,
  // so it keeps ads off.
  bool createIfMissing = true;
  // The next app-open request is refused without an ad; the first request
  // clears it.
  bool skipAppOpen = true;

  static void showBanner();
  static void hideBanner();
  static void loadBanner();
  // closeEvent may be empty; it runs once, on the main thread.
  static void showInterstitialWithDelayWithCloseEvent(Action closeEvent, bool SceneWillChange,
                                                      AdPlacement placement, float preRollCountdownSeconds);
  static void showPreGameplayInterstitial(Action closeEvent, bool sceneWillChange);
  static void showSplashInterstitial(Action closeEvent, bool sceneWillChange);
  // No switch, cooldown or countdown: a ready ad shows at once (the banner
  // stays hidden after it); with none ready, the failure panel for 3 s and
  // neither action runs.
  static void showRewardedVideo(Action processReward, Action closeEvent);
  // The rewarded ad through the countdown flow.
  static void showRewardedVideoWithDelay(Action processReward, Action closeEvent);
  static void showRewardedVideoTestForButton();
  // An app-open request refused because another is under way runs no close
  // action.
  static void showAppOpenWithDelay(Action closeEvent);
  static void showAppOpenWithDelayForButton();
  // At once, without a close action, countdown or hidden objects.
  static void showInterstitial(AdPlacement placement);
  static void showAppOpen();
  static void loadInterstitial(AdPlacement placement);
  static bool isInterstitialReady(AdPlacement placement);
  static void loadRewardedVideo();
  static bool isRewardedReady();
  static void loadAppOpen();
  // Carrier data and local network both count.
  static bool HasInternet();
  static void setAppopenAdFlowRunning(bool running);
  // The active provider's manager; empty without a provider.
  static IAdsManager* Instance();

  // For buttons: a 1 s pre-roll, no close action, no scene change.
  void showInterstitialForButton();
  void showInterstitialSplashForButton();
  void showInterstitialPreGameplayForButton();

  // The failure panel's 3 s of real time.
  engine::Sequence adFailedToShow();

  void awake() override;
  void update() override;
  void onDestroy() override;

 protected:
  // The flow behind every full-screen request. One runs at a time: from the
  // request until the panel is dismissed, later requests are refused.
  void ShowFullscreenWithDelay(const FullscreenFlowSteps& steps, Action closeEvent);
  void stopLoadAndShowRoutine();
  // Start-up makes a provider's manager (a component that implements
  // IAdsManager) the active one; null for none.
  static void SetInstance(engine::Component* manager);
  // A provider is active, the device online unless not required, and the
  // placement has an ad-unit identifier.
  bool CanRunPlacement(AdPlacement placement, bool requireInternet);
  // Once per frame: the automatic interstitial when its interval has passed.
  void TickAutoInterstitial();

 private:
  friend class CountdownController;

  // One request under way.
  struct Flow {
    // The caller's close action, run at most once.
    Action done;
    // The ad has been asked for; from then on only its end completes the
    // request.
    bool adRequested = false;
  };

  AdsProvider ResolveProvider() const;
  static std::string GetRuntimeOverrideValue(const std::string& key);
  void EnsureManagers();
  void SwitchTo(AdsProvider selected);
  void startFailurePanel();
  engine::Sequence LoadAndShowFullscreen(FullscreenFlowSteps steps, std::shared_ptr<Flow> flow);
  // The close action handed to a show: the caller's close, the line, and
  // the panel's dismissal.
  Action closeAction(const std::shared_ptr<Flow>& flow, std::string line);
  void prepareForAd(bool sceneWillChange);
  // Every dismissal of the panel ends the request it served.
  static void countdownDismissed(CountdownController& panel);
  bool warnOnce(bool& warned, const char* message);

  std::shared_ptr<Flow> flow_;
  engine::SequenceHandle _loadAndShowRoutine;
  bool warnedNoPanel_ = false;
  bool warnedNoFailurePanel_ = false;
  bool warnedNoBannerBg_ = false;
};

}  // namespace game
