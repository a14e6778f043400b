// The store: its coin label, and the rewarded coins through the ads facade.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsAdapter.h"
#include "game/ads/DummyAdsManager.h"
#include "game/garage/StoreMenu.h"
#include "game/startup/MainThreadDispatcher.h"

namespace {

// A provider whose rewarded ad is always there and pays at once.
class InstantProvider : public engine::Component, public game::DummyAdsManager {};

// Re-exports SetInstance as public, so a test can install its own provider from outside the
// adapter's class hierarchy.
class ProviderFacade : public game::AdsAdapter {
 public:
  using AdsAdapter::SetInstance;
};

class Store : public ::testing::Test {
 protected:
  // The console switch is set through a namespace function and so outlasts the fixture, which is
  // why TearDown turns it back on. The dispatcher has to exist before a reward is paid, because
  // the payout is handed to the main thread.
  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    engine::GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
  }
  void TearDown() override { engine::log::setConsoleEnabled(true); }

  // The object stays inactive until the label is assigned, so activation already sees
  // CoinTextTotalScores. With false, coins is left as it was and may still point at an earlier
  // store's label.
  game::StoreMenu* store(bool withLabel = true) {
    engine::GameObject* g = engine::GameObject::create("Store");
    g->setActive(false);
    auto* s = g->addComponent<game::StoreMenu>();
    if (withLabel) {
      coins = engine::GameObject::create("Coins")->addComponent<engine::Text>();
      s->CoinTextTotalScores = coins;
    }
    g->setActive(true);
    return s;
  }
  int total() const { return engine::SavedPrefs::getInt("TotalScores", 0); }

  engine::Engine eng;
  engine::LogCapture log;
  engine::Text* coins = nullptr;
};

TEST_F(Store, ARewardedAdCreditsOneThousandCoinsAndTheLabelFollowsHalfAGameSecondLater) {
  // The balance is saved before the store is created because the label reads it on activation:
  // 1400 shows as "1.4k".
  engine::SavedPrefs::setInt("TotalScores", 1400);
  ProviderFacade::SetInstance(engine::GameObject::create("Provider")->addComponent<InstantProvider>());
  game::StoreMenu* s = store();
  EXPECT_EQ(coins->text(), "1.4k");
  s->ShowRewardedCoints();
  eng.step(0.1f);  // the reward reaches the main thread
  EXPECT_EQ(total(), 2400);
  EXPECT_EQ(coins->text(), "1.4k");
  // Paused, the label waits.
  engine::Time::setTimeScale(0.0f);
  // Ten steps of 0.1 s outlast the half-second delay, yet the text stays put: the wait counts
  // scaled time.
  for (int i = 0; i < 10; ++i) eng.step(0.1f);
  EXPECT_EQ(coins->text(), "1.4k");
  engine::Time::setTimeScale(1.0f);
  // Four steps make only 0.4 s of game time; the fifth reaches 0.5 s and refreshes the label.
  for (int i = 0; i < 4; ++i) eng.step(0.1f);
  EXPECT_EQ(coins->text(), "1.4k");
  eng.step(0.1f);
  EXPECT_EQ(coins->text(), "2.4k");
}

TEST_F(Store, WithNoAdReadyNothingIsCreditedAndALabelIsOptional) {
  engine::SavedPrefs::setInt("TotalScores", 5);
  game::StoreMenu* s = store();
  s->ShowRewardedCoints();
  for (int i = 0; i < 10; ++i) eng.step(0.1f);
  EXPECT_EQ(total(), 5);
  EXPECT_EQ(coins->text(), "5");

  ProviderFacade::SetInstance(engine::GameObject::create("Provider")->addComponent<InstantProvider>());
  game::StoreMenu* bare = store(false);
  // Crediting does not depend on a label: 5 + 1000 = 1005.
  bare->ShowRewardedCoints();
  for (int i = 0; i < 10; ++i) eng.step(0.1f);
  EXPECT_EQ(total(), 1005);
}

TEST_F(Store, TheLabelIsRefreshedWhenTheScreenComesBack) {
  game::StoreMenu* s = store();
  EXPECT_EQ(coins->text(), "0");
  s->gameObject().setActive(false);
  // Saved while the store is inactive, so only the reactivation below can bring the new amount to
  // the label.
  engine::SavedPrefs::setInt("TotalScores", 2500000);
  s->gameObject().setActive(true);
  EXPECT_EQ(coins->text(), "2.5M");
}

}  // namespace
