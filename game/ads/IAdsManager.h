#pragma once
// What the ads facade asks of an ads provider's manager. Every action may be
// empty. Main thread.

#include <functional>

#include "game/ads/AdPlacement.h"

namespace game {

class IAdsManager {
 public:
  using Action = std::function<void()>;

  virtual ~IAdsManager() = default;

  virtual void Initialize() = 0;
  virtual void LoadBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void LoadInterstitial(AdPlacement placement) = 0;
  virtual bool IsInterstitialReady(AdPlacement placement) = 0;
  virtual void ShowInterstitial(AdPlacement placement) = 0;
  // postCloseEvent runs once, on the main thread, when the ad has closed or
  // failed to show, or at once when no ad is ready.
  virtual void ShowInterstitialWithPostCloseEvent(Action postCloseEvent, AdPlacement placement) = 0;
  // Without a ready ad nothing shows and postCloseEvent does not run.
  virtual void ShowAppOpenWithPostCloseEvent(Action postCloseEvent) = 0;
  virtual void LoadRewarded() = 0;
  virtual bool IsRewardedReady() = 0;
  virtual void ShowRewarded(Action onAdResult, Action closeEvent) = 0;
  virtual void LoadAppOpen() = 0;
  virtual bool IsAppOpenReady() = 0;
  virtual void ShowAppOpen() = 0;
  virtual bool IsPlacementEnabled(AdPlacement placement) = 0;
};

}  // namespace game
