// The ads manager where the SDK calls from its own threads: the start-up
// completion and the closed and failed events of a shown ad.

#include <gtest/gtest.h>

#include <thread>

#include "engine/services/AdvertisingService.h"
#include "game/ads/FullscreenAdState.h"
#include "tests/game/ads/AdsRootFixture.h"

namespace {

// The dispatcher exists before any manager, as it carries work from SDK threads to the main one.
// The root starts inactive, so a manager can be added and set up before a test activates it.
// TearDown waits for the SDK's callbacks and then steps once, so nothing they queued is left when
// the engine goes.
class AdsManagerThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    engine::GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
    root = engine::GameObject::create("Ads Root");
    root->setActive(false);
    game::FullscreenAdState::Initialize(*root);
  }
  void TearDown() override {
    EXPECT_TRUE(sdk.callbacks().waitIdle());
    eng.step();
    engine::log::setConsoleEnabled(true);
  }

  engine::Engine eng;
  engine::LogCapture log;
  engine::AdvertisingService& sdk = engine::AdvertisingService::instance();
  engine::GameObject* root = nullptr;
};

TEST_F(AdsManagerThreads, TheStartUpIsMarkedOnTheSdksThreadAndTheFirstLoadsRunOnTheMainOne) {
  sdk.callbacks().setMode(engine::CallbackMode::WorkerThread);
  game::AdMobAdsManager* m = addAdsManager(root, distinctIdConfig());
  root->setActive(true);
  m->Initialize();
  ASSERT_TRUE(sdk.callbacks().waitIdle());
  EXPECT_TRUE(game::AdMobAdsManager::SdkInitialized());
  // The completion has run on the worker by now, yet nothing is requested until the main thread
  // steps.
  EXPECT_TRUE(sdk.requests().empty());
  eng.step();
  ASSERT_TRUE(sdk.callbacks().waitIdle());
  eng.step();
  EXPECT_EQ(sdk.requests().size(), 4u);
  EXPECT_TRUE(m->IsInterstitialReady(game::AdPlacement::InterstitialDefault));
}

// Both events are raised by hand on the same ad, from two threads in no fixed order, 40 times over
// to give the race many chances.
TEST_F(AdsManagerThreads, ClosedAndFailedFromTwoThreadsRunTheCloseActionOnce) {
  game::AdMobAdsManager* m = addAdsManager(root, distinctIdConfig(), true);
  root->setActive(true);
  m->Initialize();
  eng.step();
  int closes = 0;
  constexpr int kShows = 40;
  for (int i = 0; i < kShows; ++i) {
    m->LoadInterstitial(game::AdPlacement::InterstitialPause);
    eng.step();
    const std::shared_ptr<engine::InterstitialAd> ad = m->pauseInterstitialHandler->_interstitialAd;
    ASSERT_TRUE(ad);
    m->ShowInterstitialWithPostCloseEvent([&closes] { ++closes; }, game::AdPlacement::InterstitialPause);
    // Each thread holds its own shared pointer, so the ad lives until both have finished.
    std::thread failed([ad] { ad->onFullScreenContentFailed.raise({0, "Internal error."}); });
    std::thread closed([ad] { ad->onFullScreenContentClosed.raise(); });
    failed.join();
    closed.join();
    eng.step(0.25f);
    EXPECT_EQ(closes, i + 1);
    // The simulated SDK still has the ad on screen. Closing it must not run the action again,
    // which the next round's count would show.
    sdk.closeShowingAd();
    eng.step(0.25f);
  }
  EXPECT_EQ(closes, kShows);
  for (int i = 0; i < 8; ++i) eng.step(0.25f);
  EXPECT_FALSE(game::FullscreenAdState::IsFullscreenAdShowing());
}

}  // namespace
