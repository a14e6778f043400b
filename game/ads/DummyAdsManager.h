#pragma once
// An ads provider that shows nothing: every ad is ready, every show is a log
// line, and close and reward actions run at once. Nothing in the game makes
// one; it stands in for a provider where a real one is not wanted.

#include "game/ads/IAdsManager.h"

namespace game {

class DummyAdsManager : public IAdsManager {
 public:
  void Initialize() override;
  void LoadBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void LoadInterstitial(AdPlacement) override {}
  bool IsInterstitialReady(AdPlacement) override { return true; }
  void ShowInterstitial(AdPlacement placement) override;
  void ShowInterstitialWithPostCloseEvent(Action postCloseEvent, AdPlacement placement) override;
  void ShowAppOpenWithPostCloseEvent(Action postCloseEvent) override;
  void LoadRewarded() override {}
  bool IsRewardedReady() override { return true; }
  void ShowRewarded(Action onAdResult, Action closeEvent) override;
  void LoadAppOpen() override {}
  bool IsAppOpenReady() override { return true; }
  void ShowAppOpen() override;
  bool IsPlacementEnabled(AdPlacement) override { return true; }
};

}  // namespace game
