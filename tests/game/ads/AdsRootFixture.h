/*
 * Assembles the ads object tree in code and hands tests raw pointers to its parts. buildAdsRoot
 * makes the dispatcher, the registry and the HUD first, wires the facade and its panels under an
 * inactive root, and activates that root last, so the fields are set before it switches on. The
 * AdsRoot fixture builds the tree with no provider and copies the pointers out. A test that needs
 * a provider either passes a configuration to buildAdsRoot or installs SilentAdsManager through
 * FlowFacade::SetInstance.
 */
#pragma once
// The ads root as the boot scene holds it: the facade with its countdown
// panel, failure panel and banner background, the main-thread queue, and the
// ad-time registry with one HUD object on it; with a configuration asset
// also the ads manager child with one handler object per ad kind. Real time
// runs in 0.25 s frames at time scale 0, online.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMobAdsManager.h"
#include "game/ads/AdSafetyManager.h"
#include "game/ads/AdsAdapter.h"
#include "game/ads/AppOpenAdHandler.h"
#include "game/ads/BannerAdHandler.h"
#include "game/ads/CountdownController.h"
#include "game/ads/IAdsManager.h"
#include "game/ads/InterstitialAdHandler.h"
#include "game/ads/RewardedAdHandler.h"
#include "game/startup/MainThreadDispatcher.h"
#include "tests/game/ads/AdsConfigFixture.h"

// The facade with its flow in reach.
class FlowFacade : public game::AdsAdapter {
 public:
  using AdsAdapter::CanRunPlacement;
  using AdsAdapter::SetInstance;
  using AdsAdapter::ShowFullscreenWithDelay;
};

// A provider that answers nothing; the flow only needs one to be active.
class SilentAdsManager : public engine::Component, public game::IAdsManager {
 public:
  void Initialize() override {}
  void LoadBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void LoadInterstitial(game::AdPlacement) override {}
  bool IsInterstitialReady(game::AdPlacement) override { return false; }
  void ShowInterstitial(game::AdPlacement) override {}
  // The post-close action is dropped and not run, so a flow that waits for the close gets no
  // answer here.
  void ShowInterstitialWithPostCloseEvent(Action, game::AdPlacement) override {}
  void ShowAppOpenWithPostCloseEvent(Action) override {}
  void LoadRewarded() override {}
  bool IsRewardedReady() override { return false; }
  void ShowRewarded(Action, Action) override {}
  void LoadAppOpen() override {}
  bool IsAppOpenReady() override { return false; }
  void ShowAppOpen() override {}
  // A caller is not stopped by the placement check, yet the ready queries above still answer
  // false.
  bool IsPlacementEnabled(game::AdPlacement) override { return true; }
};

// Plain observers that own nothing. The builder fills them; manager stays null when no
// configuration was given.
struct AdsRootParts {
  engine::GameObject* root = nullptr;
  FlowFacade* facade = nullptr;
  game::CountdownController* countdown = nullptr;
  engine::GameObject* failurePanel = nullptr;
  engine::GameObject* bannerBg = nullptr;
  engine::GameObject* hud = nullptr;
  game::AdMobAdsManager* manager = nullptr;
};

// Makes a new object on each call, so a repeated name gives a second child. Callers add components
// to the result, which by then already sits under its parent.
inline engine::GameObject* childOf(engine::GameObject* parent, const std::string& name) {
  engine::GameObject* g = engine::GameObject::create(name);
  g->transform().setParent(&parent->transform(), false);
  return g;
}

// The manager child with its handlers, under an inactive root.
inline game::AdMobAdsManager* addAdsManager(engine::GameObject* root, std::shared_ptr<const game::AdsConfiguration> config,
                                         bool justLoadOnDemand = false) {
  engine::GameObject* holder = childOf(root, "AdMobAdsManager");
  auto* manager = holder->addComponent<game::AdMobAdsManager>();
  // Both settings are in place before the first handler is added and before the root is activated.
  manager->adsConfig = std::move(config);
  manager->justLoadOnDemand = justLoadOnDemand;
  childOf(holder, "Banner")->addComponent<game::BannerAdHandler>();
  // One handler type serves four objects that differ only in placement, so a new interstitial
  // placement needs a row here.
  const std::pair<const char*, game::AdPlacement> interstitials[] = {
      {"Interstitial", game::AdPlacement::InterstitialDefault},
      {"Game Over Interstitial", game::AdPlacement::InterstitialGameOver},
      {"Pause Interstitial", game::AdPlacement::InterstitialPause},
      {"Level Complete Interstitial", game::AdPlacement::InterstitialLevelComplete},
  };
  for (const auto& [name, placement] : interstitials)
    childOf(holder, name)->addComponent<game::InterstitialAdHandler>()->placement = placement;
  childOf(holder, "Rewarded")->addComponent<game::RewardedAdHandler>();
  // The app-open handler is the one assigned to the manager directly; the others are only placed
  // below it.
  manager->appOpenAdHandler = childOf(holder, "App Open")->addComponent<game::AppOpenAdHandler>();
  return manager;
}

// Builds the root inactive, adds the manager when a configuration is given
// (no manager is made otherwise), lets `beforeStart` set fields, then
// switches it on.
inline AdsRootParts buildAdsRoot(std::shared_ptr<const game::AdsConfiguration> config, bool justLoadOnDemand = false,
                                 const std::function<void(AdsRootParts&)>& beforeStart = nullptr) {
  AdsRootParts p;
  // Dispatcher and registry stand outside the root and are active at once; the Register call below
  // already needs the registry's Instance().
  engine::GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
  engine::GameObject::create("Ad Safety")->addComponent<game::AdSafetyManager>();
  p.hud = engine::GameObject::create("HUD");
  game::AdSafetyManager::Instance()->Register(p.hud, false, false, false, false, nullptr);

  p.root = engine::GameObject::create("Ads Root");
  p.root->setActive(false);
  p.facade = p.root->addComponent<FlowFacade>();
  p.facade->createIfMissing = false;
  engine::GameObject* panelRoot = childOf(p.root, "Ads Loading Panel");
  p.countdown = panelRoot->addComponent<game::CountdownController>();
  // Neither panel nor label is assigned: the controller finds its first child as the panel and the
  // text below it. A child put ahead of this one would be taken instead.
  engine::GameObject* panel = childOf(panelRoot, "Panel");
  p.countdown->loadingHeading = childOf(panel, "Heading");
  childOf(panel, "Count")->addComponent<engine::Text>();
  p.failurePanel = childOf(p.root, "Ad Failed Panel");
  // Both this panel and the banner background start switched off, so a test that finds one active
  // knows the flow did it.
  p.failurePanel->setActive(false);
  p.bannerBg = childOf(p.root, "Banner Background");
  p.bannerBg->setActive(false);
  p.facade->adsLoadingPanel = p.countdown;
  p.facade->adFailedToShowPanel = p.failurePanel;
  p.facade->bannerBg = p.bannerBg;
  if (config) p.manager = addAdsManager(p.root, std::move(config), justLoadOnDemand);
  // Runs after the wiring and after the manager is made, so it can override the fields set above
  // and reach p.manager when a configuration was given.
  if (beforeStart) beforeStart(p);
  p.root->setActive(true);
  return p;
}

class AdsRoot : public ::testing::Test {
 protected:
  // An exact binary fraction: four frames add up to exactly 1 s, with no rounding in time
  // comparisons.
  static constexpr float kFrame = 0.25f;

  void SetUp() override {
    // The console switch outlives the fixture object, so TearDown turns it back on for the tests
    // that follow.
    engine::log::setConsoleEnabled(false);
    engine::Time::setTimeScale(0.0f);
    engine::Application::setInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    const AdsRootParts p = buildAdsRoot(nullptr);
    facade = p.facade;
    countdown = p.countdown;
    failurePanel = p.failurePanel;
    bannerBg = p.bannerBg;
    hud = p.hud;
    // One frame passes before the test body, so the body does not begin in the frame that built
    // the tree.
    eng.step(kFrame);
  }
  void TearDown() override { engine::log::setConsoleEnabled(true); }

  float now() const { return engine::Time::realtimeSinceStartup(); }

  // Members are constructed before SetUp runs, so the engine and the log capture exist before the
  // first object is created.
  engine::Engine eng;
  engine::LogCapture log;
  FlowFacade* facade = nullptr;
  game::CountdownController* countdown = nullptr;
  engine::GameObject* failurePanel = nullptr;
  engine::GameObject* bannerBg = nullptr;
  engine::GameObject* hud = nullptr;
};
