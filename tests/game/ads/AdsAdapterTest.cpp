// The ads facade's start-up (provider, manager, duplicates), and the facade
// as the pause menu, the garage, the level select and the splash meet it
// when there is no ads provider.

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/SavedPrefs.h"
#include "game/ads/FullscreenAdState.h"
#include "tests/game/ads/AdsRootFixture.h"

using game::AdPlacement;
using game::AdsAdapter;

namespace {

// Adds nothing to AdsRoot but a suite name of its own. Under this set-up AdsAdapter::Instance() is
// null, which the banner test below checks.
class NoProvider : public AdsRoot {};

// Each row hands its entry point a counting close action and expects it to have run by the time
// the call returns, on the caller's thread. Only then is a frame stepped, to catch a second close.
TEST_F(NoProvider, FullScreenRequestsCloseAtOnceInsideTheCall) {
  struct Case {
    const char* name;
    std::function<void(AdsAdapter::Action)> request;
  };
  // The entry points differ in their arguments, so each is wrapped to take just the close action
  // and one loop can serve them all. The rows that pass a pre-roll of 1 must still close without
  // waiting for it.
  const Case cases[] = {
      {"pause menu resume",
       [](AdsAdapter::Action a) {
         AdsAdapter::showInterstitialWithDelayWithCloseEvent(std::move(a), false, AdPlacement::InterstitialDefault, 1);
       }},
      {"pause menu exit",
       [](AdsAdapter::Action a) {
         AdsAdapter::showInterstitialWithDelayWithCloseEvent(std::move(a), true, AdPlacement::InterstitialDefault, 1);
       }},
      {"splash",
       [](AdsAdapter::Action a) {
         AdsAdapter::showInterstitialWithDelayWithCloseEvent(std::move(a), true, AdPlacement::InterstitialSplash, 1);
       }},
      {"garage select", [](AdsAdapter::Action a) { AdsAdapter::showPreGameplayInterstitial(std::move(a), true); }},
      {"app open", [](AdsAdapter::Action a) { AdsAdapter::showAppOpenWithDelay(std::move(a)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int closes = 0;
    std::thread::id ranOn;
    c.request([&] {
      ++closes;
      ranOn = std::this_thread::get_id();
    });
    // Checked before any frame has run: a close put off to the next frame would leave 0 here.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    eng.step(kFrame);
    EXPECT_EQ(closes, 1);
    // An idle countdown and a visible HUD show that the request started no pre-roll it then had to
    // abandon.
    EXPECT_EQ(countdown->state(), game::CountdownController::CountState::Idle);
    EXPECT_TRUE(hud->activeSelf());
  }
  // An empty close action is fine; a throwing one is logged, not passed on.
  AdsAdapter::showPreGameplayInterstitial(nullptr, false);
  // The exception must not leave the call, or this test would end here. Its text has to turn up
  // once in the log at Exception level.
  AdsAdapter::showPreGameplayInterstitial([] { throw std::runtime_error("load failed"); }, true);
  EXPECT_EQ(log.count(engine::LogLevel::Exception, "load failed"), 1);
}

// Three seconds in twelve frames is a quarter second each: the panel is up after frame 11 (2.75 s)
// and gone after frame 12 (3 s).
TEST_F(NoProvider, ARewardedRequestShowsTheFailurePanelForThreeRealSecondsAndCallsNothing) {
  int calls = 0;
  AdsAdapter::showRewardedVideo([&calls] { ++calls; }, [&calls] { ++calls; });
  EXPECT_TRUE(failurePanel->activeSelf());
  for (int frame = 1; frame < 12; ++frame) {
    eng.step(kFrame);
    EXPECT_TRUE(failurePanel->activeSelf()) << frame;
  }
  eng.step(kFrame);
  EXPECT_FALSE(failurePanel->activeSelf());
  // Reward and close share one counter, so 0 after these extra frames means that neither ran, not
  // even once the panel had gone.
  for (int frame = 0; frame < 8; ++frame) eng.step(kFrame);
  EXPECT_EQ(calls, 0);
}

// The first request is due to end at 3 s and the second, made at 1 s, would end at 4 s. The panel
// is already down at 1 + 2 = 3 s, so a second request does not prolong it.
TEST_F(NoProvider, OverlappingFailurePanelsEndWithTheFirst) {
  AdsAdapter::showRewardedVideo(nullptr, nullptr);
  eng.step(1.0f);
  AdsAdapter::showRewardedVideo(nullptr, nullptr);
  eng.step(2.0f);
  EXPECT_FALSE(failurePanel->activeSelf());
}

TEST_F(NoProvider, TheBannerCallsToggleItsBackground) {
  EXPECT_TRUE(bannerBg->activeSelf());  // shown at start-up
  AdsAdapter::hideBanner();
  EXPECT_FALSE(bannerBg->activeSelf());
  AdsAdapter::showBanner();
  EXPECT_TRUE(bannerBg->activeSelf());
  // With no manager behind the calls, the background can only have been toggled by the facade
  // itself.
  EXPECT_EQ(AdsAdapter::Instance(), nullptr);
}

// The first facade is alive here, so the second goes without a word. Compare the start-up test
// further down, where only a manager is left and the newcomer warns.
TEST_F(NoProvider, ALaterFacadeRemovesItselfQuietly) {
  // Counts entries of every level, so a line of any kind from the second facade fails the test.
  const std::size_t before = log.entries().size();
  // A Ref tests false once its object is destroyed, which a raw pointer could not tell.
  const engine::Ref<engine::GameObject> second(engine::GameObject::create("Second Ads Root"));
  second->addComponent<AdsAdapter>();
  eng.step(kFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(log.entries().size(), before);
  // The static call must still reach the first facade after the second has removed itself.
  AdsAdapter::setAppopenAdFlowRunning(true);
  EXPECT_TRUE(facade->appOpenFlowRunning);
}

// A fresh engine per start-up, the ads root built as `adjust` says.
struct StartUp {
  // The saved provider is written before the root is built, because building it already settles
  // the provider: the tests check the outcome without stepping a frame. A null `saved` writes
  // nothing.
  explicit StartUp(std::shared_ptr<const game::AdsConfiguration> config,
                   const std::function<void(AdsRootParts&)>& adjust = nullptr, const char* saved = nullptr) {
    if (saved) engine::SavedPrefs::setString("ads_provider", saved);
    parts = buildAdsRoot(std::move(config), false, adjust);
  }
  // Declared first, so the engine exists before the constructor body uses it and outlives the log
  // capture and the parts.
  engine::Engine eng;
  engine::LogCapture log;
  AdsRootParts parts;
};

// Letter i of `chosen` belongs to configured[i]. With nothing saved, "AAC" means that Auto and
// AdMob give AdMob and CAS gives CAS. " admob" yields the same letters, so the padded text counts
// as no choice, while "ADMOB" gives AdMob for all three.
TEST(AdsAdapterStartUp, TheSavedProviderOverridesTheConfiguredOneInAnyCaseButNotPadded) {
  const game::AdsProvider configured[] = {game::AdsProvider::Auto, game::AdsProvider::AdMob, game::AdsProvider::CAS};
  struct Case {
    const char* saved;  // nullptr: nothing saved
    const char* chosen;  // per configured provider: 'A' AdMob, 'C' CAS
  };
  const Case cases[] = {
      {nullptr, "AAC"}, {"admob", "AAA"}, {"ADMOB", "AAA"}, {" admob", "AAC"}, {"cas", "CCC"},
  };
  engine::log::setConsoleEnabled(false);
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(std::string(c.saved ? c.saved : "nothing saved") + " over provider " + std::to_string(i));
      // The provider is set through `adjust`, while the root is being built; after the constructor
      // it would come too late to matter. Each combination gets its own engine.
      StartUp s(distinctIdConfig(), [&](AdsRootParts& p) { p.facade->provider = configured[i]; }, c.saved);
      if (c.chosen[i] == 'A') {
        EXPECT_EQ(AdsAdapter::Instance(), static_cast<game::IAdsManager*>(s.parts.manager));
        EXPECT_TRUE(s.parts.manager->gameObject().activeSelf());
        EXPECT_EQ(s.log.count(engine::LogLevel::Info, "[AdsAdapter] Using AdMob"), 1);
        EXPECT_EQ(s.log.count(engine::LogLevel::Error), 0);
        EXPECT_TRUE(game::AdMobAdsManager::SdkInitialized());
      } else {
        EXPECT_EQ(AdsAdapter::Instance(), nullptr);
        EXPECT_FALSE(s.parts.manager->gameObject().activeSelf());
        const auto errors = s.log.entries(engine::LogLevel::Error);
        // Stops here unless there is exactly one error, since the next check reads errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].message, "[AdsAdapter] CAS selected but CAS_AVAILABLE define or SDK is missing.");
        EXPECT_FALSE(game::AdMobAdsManager::SdkInitialized());
      }
      EXPECT_TRUE(s.parts.bannerBg->activeSelf());
    }
  }
  engine::log::setConsoleEnabled(true);
}

// The first two rows end without a provider. In the third the facade makes a manager that has no
// configuration: it counts as a provider although its ads are off, and requests must close at once
// all the same.
TEST(AdsAdapterStartUp, WithoutAUsableManagerTheGameRunsWithAdsOffAndSaysWhy) {
  struct Case {
    const char* name;
    bool manager;
    std::function<void(AdsRootParts&)> adjust;
    const char* error;
    bool provider;
  };
  const Case cases[] = {
      {"an unknown configured provider", true,
       [](AdsRootParts& p) { p.facade->provider = static_cast<game::AdsProvider>(7); },
       "[AdsAdapter] Provider resolution failed.", false},
      {"no manager, none to be made", false, nullptr, "[AdsAdapter] AdMob selected but AdMobAdsManager missing.", false},
      {"no manager, one made without an asset", false, [](AdsRootParts& p) { p.facade->createIfMissing = true; },
       "AdMobAdsManager: Missing ads configuration; ads are off.", true},
  };
  engine::log::setConsoleEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows without a manager pass a null configuration.
    StartUp s(c.manager ? distinctIdConfig() : nullptr, c.adjust);
    EXPECT_EQ(s.log.count(engine::LogLevel::Error, c.error), 1);
    EXPECT_EQ(AdsAdapter::Instance() != nullptr, c.provider);
    int closes = 0;
    AdsAdapter::showPreGameplayInterstitial([&closes] { ++closes; }, true);
    AdsAdapter::showAppOpenWithDelay([&closes] { ++closes; });
    // No frame has been stepped since the requests, so both closes ran inside their calls.
    EXPECT_EQ(closes, 2);
    if (!c.provider) continue;
    // The manager made by the facade is looked up by name as a child of the ads root.
    engine::Transform* made = s.parts.root->transform().find("AdMobAdsManager");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->gameObject().getComponent<game::AdMobAdsManager>(), nullptr);
    EXPECT_TRUE(game::AdMobAdsManager::SdkInitialized());
  }
  engine::log::setConsoleEnabled(true);
}

// The values are set before the root is built and read back without a frame in between.
TEST(AdsAdapterStartUp, TheAssetsCooldownDefaultsApplyFromStartUp) {
  engine::log::setConsoleEnabled(false);
  auto config = distinctIdConfig();
  config->enableFullscreenCooldown = true;
  config->fullscreenCooldownSeconds = 12;
  StartUp s(config);
  EXPECT_TRUE(s.log.contains("[FullscreenAdState] Cooldown defaults set: enabled=True, seconds=12"));
  EXPECT_TRUE(game::FullscreenAdState::ResolveCooldownEnabled());
  EXPECT_EQ(game::FullscreenAdState::ResolveCooldownSeconds(), 12.0f);
  // Compares pointers: the facade holds this very asset, not a copy with equal values.
  EXPECT_EQ(s.parts.facade->_adsConfig, config);
  engine::log::setConsoleEnabled(true);
}

TEST(AdsAdapterStartUp, AFacadeFindingAnEarlierOnesManagerWarnsAndLeavesNoFacadeBehind) {
  engine::log::setConsoleEnabled(false);
  StartUp s(distinctIdConfig());
  // The first facade goes; its manager, moved out from under it, stays.
  s.parts.manager->transform().setParent(nullptr);
  // Destroying the root takes its children along, so the manager has to be detached first.
  engine::destroyImmediate(s.parts.root);
  s.eng.step();
  // The case needs a manager that has outlived its facade; without one the next facade would be an
  // ordinary first one.
  ASSERT_NE(AdsAdapter::Instance(), nullptr);

  engine::GameObject* again = engine::GameObject::create("Ads Root Again");
  const engine::Ref<AdsAdapter> duplicate(again->addComponent<AdsAdapter>());
  // Logged during addComponent, before any frame is stepped.
  EXPECT_EQ(s.log.count(engine::LogLevel::Warning,
                        "[AdsAdapter] Multiple instances detected. This can cause issues. Destroying duplicate."),
            1);
  // Until the end of the frame the duplicate is still there; no call reaches it.
  ASSERT_TRUE(duplicate);
  AdsAdapter::setAppopenAdFlowRunning(true);
  EXPECT_FALSE(duplicate->appOpenFlowRunning);
  s.eng.step();
  EXPECT_FALSE(duplicate);
  engine::log::setConsoleEnabled(true);
}

// There is an engine but no ads root. All the callbacks share one counter: it reaches 1 through
// the interstitial and stays there, so the rewarded requests run neither reward nor close. The
// warning appears once for both rewarded calls together.
TEST(AdsAdapterWithoutFacade, InterstitialsStillCloseAndRewardedRequestsWarnOnce) {
  engine::log::setConsoleEnabled(false);
  engine::Engine eng;
  engine::LogCapture log;
  int closes = 0;
  AdsAdapter::showInterstitialWithDelayWithCloseEvent([&closes] { ++closes; }, false, AdPlacement::InterstitialPause, 1);
  EXPECT_EQ(closes, 1);
  AdsAdapter::showRewardedVideo([&closes] { ++closes; }, [&closes] { ++closes; });
  AdsAdapter::showRewardedVideo(nullptr, nullptr);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "[AdsAdapter] No ads facade in the scene"), 1);
  engine::log::setConsoleEnabled(true);
}

}  // namespace
