#pragma once
// The game's ads provider: the manager the ads facade holds on a child of
// its persistent object. At creation it reads the remote ads document (unless
// the configuration asks for boolean keys) and finds its handlers below
// itself; Initialize gives each handler its ad-unit identifier, starts the
// SDK and, once it is up, preloads the first ads. It maps each placement to
// a handler, marks full-screen ads opened and closed in the full-screen
// state, and hands every close of one to the main-thread queue, once.
//
// A missing configuration asset or handler is logged when the manager is
// created; the placements it serves are switched off, so their requests end
// at once. Before Initialize every placement is off.
//
// Main thread, except the SDK's start-up completion (SdkInitialized) and the
// full-screen events, which only queue work for the main thread.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdsConfiguration.h"
#include "game/ads/IAdsManager.h"

namespace game {

class AdsPlacementValidator;
class AppOpenAdHandler;
class BannerAdHandler;
class IAdUnitProvider;
class InterstitialAdHandler;
class RewardedAdHandler;

class AdMobAdsManager : public engine::Component, public IAdsManager {
 public:
  // Copied into the full-screen handlers at creation: no preloading after
  // start-up and no reload after a close.
  bool justLoadOnDemand = false;
  // Found below the manager when unset (the app-open one is not searched).
  engine::Ref<BannerAdHandler> bannerHandler;
  // Also serves the splash and pre-gameplay placements.
  engine::Ref<InterstitialAdHandler> interstitialHandler;
  engine::Ref<InterstitialAdHandler> levelCompleteInterstitialHandler;
  engine::Ref<InterstitialAdHandler> failedInterstitialHandler;
  engine::Ref<InterstitialAdHandler> pauseInterstitialHandler;
  engine::Ref<RewardedAdHandler> rewardedHandler;
  engine::Ref<AppOpenAdHandler> appOpenAdHandler;
  std::shared_ptr<const AdsConfiguration> adsConfig;

  // Built by Initialize.
  std::unique_ptr<AdsPlacementValidator> placementValidator;
  std::shared_ptr<IAdUnitProvider> adUnitProvider;

  AdMobAdsManager();
  ~AdMobAdsManager() override;

  // The ads start-up is over: the SDK is up, or ads are switched off. Any
  // thread.
  static bool SdkInitialized();
  const std::shared_ptr<const AdsConfiguration>& AdsConfig() const { return adsConfig; }

  void Initialize() override;
  void LoadBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  void LoadInterstitial(AdPlacement placement) override;
  bool IsInterstitialReady(AdPlacement placement) override;
  // No close tracking and no full-screen state.
  void ShowInterstitial(AdPlacement placement) override;
  void ShowInterstitialWithPostCloseEvent(Action postCloseEvent, AdPlacement placement) override;
  void ShowAppOpenWithPostCloseEvent(Action postCloseEvent) override;
  void LoadRewarded() override;
  bool IsRewardedReady() override;
  // onAdResult runs where the rewarded controller runs it; closeEvent on the
  // main thread when the ad has closed or failed to show, or at once when no
  // ad is ready.
  void ShowRewarded(Action onAdResult, Action closeEvent) override;
  void LoadAppOpen() override;
  bool IsAppOpenReady() override;
  void ShowAppOpen() override;
  bool IsPlacementEnabled(AdPlacement placement) override;

  // False for a placement without an interstitial handler.
  bool HasInterstitialLoadFailed(AdPlacement placement) const;
  bool HasRewardedLoadFailed() const;
  bool HasAppOpenLoadFailed() const;

  void awake() override;

 private:
  // The creation step; runs once, at the latest when Initialize runs.
  void Create();
  void FindHandlers();
  void OnSdkStarted();
  InterstitialAdHandler* GetInterstitialHandler(AdPlacement placement) const;
  // Whether the handler serving the placement is there.
  bool HasHandlerFor(AdPlacement placement) const;

  bool created_ = false;
};

}  // namespace game
