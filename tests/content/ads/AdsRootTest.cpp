// The ads root as the boot scene holds it, switched on: the stored asset's
// test ads load, the banner shows, and an interstitial runs from the pre-ad
// count to the player's close.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ads/AdsRoot.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AdvertisingService.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMobAdsManager.h"
#include "game/ads/AdsAdapter.h"
#include "game/ads/CountdownController.h"
#include "game/startup/MainThreadDispatcher.h"

TEST(AdsRoot, SwitchedOnItStartsTheSdkLoadsTheTestAdsAndRunsAnInterstitial) {
  engine::log::setConsoleEnabled(false);
  engine::Engine eng;
  engine::LogCapture log;
  engine::Application::setInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
  engine::GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
  const content::AdsRoot ads = content::buildAdsRoot();
  // The root comes back inactive, so the adapter inside it has not woken and its static instance
  // is still null. The order matters: activating the root is what starts the ads.
  ASSERT_FALSE(ads.root->activeSelf());
  EXPECT_EQ(game::AdsAdapter::Instance(), nullptr);

  // Reachability and the dispatcher are in place before this activation, since the start of the
  // SDK and the first loads follow from it within one step.
  ads.root->setActive(true);
  eng.step(0.25f);
  EXPECT_TRUE(game::AdMobAdsManager::SdkInitialized());
  EXPECT_NE(game::AdsAdapter::Instance(), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
  EXPECT_TRUE(ads.facade->bannerBg->activeSelf());
  // The request log is compared as an ordered list, so the test pins which units load, that each
  // loads once, and the order from banner to app open.
  std::vector<std::string> units;
  for (const engine::AdRequestRecord& r : engine::AdvertisingService::instance().requests()) units.push_back(r.adUnitId);
  EXPECT_EQ(units, (std::vector<std::string>{"placeholder-test-banner-main-android",
                                             "placeholder-test-interstitial-default-android",
                                             "placeholder-test-rewarded-android", "placeholder-test-app-open-android"}));

  int closes = 0;
  // A counter rather than a flag: a close reported twice would leave 2 here and fail the check
  // below.
  game::AdsAdapter::showPreGameplayInterstitial([&closes] { ++closes; }, true);
  game::CountdownController* panel = ads.facade->adsLoadingPanel.get();
  EXPECT_TRUE(panel->panel->activeSelf());
  EXPECT_EQ(panel->legacyLabel->text(), "1");
  EXPECT_TRUE(panel->loadingHeading->activeSelf());
  // The count reads 1 at the moment of the call; this quarter-second step is enough for the ad to
  // replace it.
  eng.step(0.25f);
  ASSERT_NE(engine::AdvertisingService::instance().showingAd(), nullptr);
  EXPECT_NE(engine::AdvertisingService::instance().testAdObject(), nullptr);
  engine::AdvertisingService::instance().closeShowingAd();
  // Eight steps of 0.25 s give two seconds for the close to reach the callback and for the count's
  // panel to go away.
  for (int i = 0; i < 8; ++i) eng.step(0.25f);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(panel->panel->activeSelf());
  EXPECT_TRUE(ads.facade->bannerBg->activeSelf());
  engine::log::setConsoleEnabled(true);
}
