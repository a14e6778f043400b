// The ads manager against the simulated SDK answering inline: which handler
// serves each placement, what Initialize sets up and loads, the shows with a
// close action, and what a missing asset or handler leaves. The SDK's other
// threads are the threaded tests' business.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AdvertisingService.h"
#include "engine/services/BannerView.h"
#include "game/ads/DummyAdsManager.h"
#include "game/ads/FullscreenAdState.h"
#include "tests/game/ads/AdsRootFixture.h"

using game::AdPlacement;
using Lines = std::vector<std::string>;

namespace {

// Each run is a fresh engine: fresh SDK, manager state and full-screen state.
class AdsManager : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    fresh();
  }
  // The console comes back last, so whatever the engine logs while it shuts down stays off it.
  void TearDown() override {
    log.reset();
    eng.reset();
    engine::log::setConsoleEnabled(true);
  }

  // Called by SetUp and again for each case of a table, so no requests, scripts or listeners carry
  // over from one case to the next.
  void fresh() {
    log.reset();
    // The old engine has to be gone before the next is built. Assigning make_unique straight to
    // `eng` would construct the new one while the old one still lives.
    eng.reset();
    eng = std::make_unique<engine::Engine>();
    log = std::make_unique<engine::LogCapture>();
    engine::GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
    root = engine::GameObject::create("Ads Root");
    // Kept inactive so that components added below it do not wake yet. Tests can then set fields
    // or remove handlers before the manager looks for them.
    root->setActive(false);
    game::FullscreenAdState::Initialize(*root);
  }
  static engine::AdvertisingService& sdk() { return engine::AdvertisingService::instance(); }

  // The manager with its handlers, switched on, before Initialize.
  game::AdMobAdsManager* start(std::shared_ptr<const game::AdsConfiguration> config = distinctIdConfig(),
                               bool justLoadOnDemand = false) {
    // The configuration and the load mode are in place before the root is switched on, because
    // activation is when the manager finds its handlers and reports what is missing.
    game::AdMobAdsManager* m = addAdsManager(root, std::move(config), justLoadOnDemand);
    root->setActive(true);
    return m;
  }
  // Initialize and the first loads, answered.
  game::AdMobAdsManager* ready(bool justLoadOnDemand = false) {
    game::AdMobAdsManager* m = start(distinctIdConfig(), justLoadOnDemand);
    m->Initialize();
    // One frame is enough: the SDK has answered its start inline, the main thread takes that up
    // here and requests the first loads, and these are answered inline as well.
    eng->step();
    return m;
  }

  // Messages from entry `from` on, "E " before errors.
  Lines since(std::size_t from) const {
    Lines out;
    const auto entries = log->entries();
    for (std::size_t i = from; i < entries.size(); ++i)
      out.push_back((entries[i].level == engine::LogLevel::Error ? "E " : "") + entries[i].message);
    return out;
  }
  // Taken before an action and handed to since(), so that only the lines logged after it are
  // compared.
  std::size_t mark() const { return log->entries().size(); }
  // The SDK's ad requests so far, in order, each as kind and unit, such as "Banner test-banner".
  static Lines requested() {
    Lines out;
    for (const engine::AdRequestRecord& r : sdk().requests())
      out.push_back(std::string(engine::toString(r.kind)) + " " + r.adUnitId);
    return out;
  }

  std::unique_ptr<engine::Engine> eng;
  // Declared after the engine so that it is destroyed before it, the same order fresh() keeps.
  std::unique_ptr<engine::LogCapture> log;
  engine::GameObject* root = nullptr;
};

TEST_F(AdsManager, HandlersAreFoundByPlacementAndEachPlacementMapsToOne) {
  engine::GameObject* holder = childOf(root, "AdMobAdsManager");
  auto* m = holder->addComponent<game::AdMobAdsManager>();
  m->adsConfig = distinctIdConfig();
  m->justLoadOnDemand = true;
  // The placement is set after the component is added. That is early enough because the root is
  // still inactive and the manager has not searched yet.
  const auto interstitial = [](engine::GameObject* on, AdPlacement p) {
    auto* h = on->addComponent<game::InterstitialAdHandler>();
    h->placement = p;
    return h;
  };
  interstitial(childOf(holder, "Unset"), AdPlacement::BannerMainMenu);  // the default matches nothing
  auto* firstPause = interstitial(childOf(holder, "Pause"), AdPlacement::InterstitialPause);
  // Comes ahead of the other default handler in the hierarchy but is inactive, so the manager must
  // pass over it.
  engine::GameObject* off = childOf(holder, "Switched Off");
  off->setActive(false);
  interstitial(off, AdPlacement::InterstitialDefault);
  // Two levels below the manager, which shows that the search goes deeper than its direct
  // children.
  auto* deepDefault = interstitial(childOf(childOf(holder, "Group"), "Default"), AdPlacement::InterstitialDefault);
  // A second handler for the same placement; the first in the hierarchy must win.
  interstitial(childOf(holder, "Second Pause"), AdPlacement::InterstitialPause);
  auto* gameOver = interstitial(childOf(holder, "Game Over"), AdPlacement::InterstitialGameOver);
  auto* levelComplete = interstitial(childOf(holder, "Level Complete"), AdPlacement::InterstitialLevelComplete);
  auto* rewarded = childOf(holder, "Rewarded")->addComponent<game::RewardedAdHandler>();
  auto* banner = childOf(holder, "Banner")->addComponent<game::BannerAdHandler>();
  // Handed over through the field, while the manager is expected to find the other handlers
  // itself.
  m->appOpenAdHandler = childOf(holder, "App Open")->addComponent<game::AppOpenAdHandler>();
  root->setActive(true);

  EXPECT_EQ(m->interstitialHandler.get(), deepDefault);
  EXPECT_EQ(m->pauseInterstitialHandler.get(), firstPause);
  EXPECT_EQ(m->failedInterstitialHandler.get(), gameOver);
  EXPECT_EQ(m->levelCompleteInterstitialHandler.get(), levelComplete);
  EXPECT_EQ(m->rewardedHandler.get(), rewarded);
  EXPECT_EQ(m->bannerHandler.get(), banner);
  // The flag was set on the manager alone, so it must have been passed on to the handlers. It also
  // keeps Initialize from preloading interstitials, which leaves the first request for them to the
  // table below.
  for (auto* h : {deepDefault, firstPause, gameOver, levelComplete}) EXPECT_TRUE(h->justLoadOnDemand);
  EXPECT_TRUE(rewarded->justLoadOnDemand);
  EXPECT_TRUE(m->appOpenAdHandler->justLoadOnDemand);
  m->Initialize();
  eng->step();

  struct Case {
    AdPlacement placement;
    const char* loads;  // the unit an interstitial load asks for; "" none
  };
  const Case cases[] = {
      {AdPlacement::BannerMainMenu, ""},
      {AdPlacement::BannerGameplay, ""},
      {AdPlacement::InterstitialDefault, "test-default"},
      {AdPlacement::InterstitialLevelComplete, "test-levelcomplete"},
      {AdPlacement::InterstitialGameOver, "test-gameover"},
      {AdPlacement::InterstitialPause, "test-pause"},
      {AdPlacement::InterstitialSplash, "test-default"},
      {AdPlacement::InterstitialPreGameplay, "test-default"},
      {AdPlacement::Rewarded, ""},
      {AdPlacement::RewardedInterstitial, ""},
      {AdPlacement::AppOpen, ""},
  };
  // Makes this unit's loads fail, so one row of the table covers a failed load. The other units
  // still load.
  sdk().scriptAdUnit("test-levelcomplete", {.load = engine::AdLoadOutcome::Error});
  for (const Case& c : cases) {
    SCOPED_TRACE(game::ToString(c.placement));
    const std::size_t before = sdk().requests().size();
    m->LoadInterstitial(c.placement);
    eng->step();
    const auto requests = sdk().requests();
    if (*c.loads) {
      // "test-default" comes up three times, for the default, splash and pre-gameplay placements.
      // Each load must send a new request even though the shared handler already holds an ad.
      ASSERT_EQ(requests.size(), before + 1);
      EXPECT_EQ(requests.back().adUnitId, c.loads);
      EXPECT_EQ(m->HasInterstitialLoadFailed(c.placement), std::string(c.loads) == "test-levelcomplete");
    } else {
      // Placements that no interstitial handler serves send no request and do not count as failed.
      EXPECT_EQ(requests.size(), before);
      EXPECT_FALSE(m->HasInterstitialLoadFailed(c.placement));
    }
  }
  // The splash asks the default handler, whose lines name its own placement.
  std::size_t from = mark();
  EXPECT_TRUE(m->IsInterstitialReady(AdPlacement::InterstitialSplash));
  EXPECT_EQ(since(from), (Lines{"inside admobadsmanager is interstitial ready check for placement: InterstitialSplash",
                                    "Checking if interstitial ad is ready for placement: InterstitialDefault",
                                    "isReady: True"}));
  from = mark();
  // No interstitial handler serves a banner placement, so the manager's own line is the only one
  // logged.
  EXPECT_FALSE(m->IsInterstitialReady(AdPlacement::BannerMainMenu));
  EXPECT_EQ(since(from), (Lines{"inside admobadsmanager is interstitial ready check for placement: BannerMainMenu"}));
  from = mark();
  // This handler exists, but its load was scripted to fail, so it reports that it holds no ad.
  EXPECT_FALSE(m->IsInterstitialReady(AdPlacement::InterstitialLevelComplete));
  EXPECT_EQ(since(from).back(), "isReady: No ad loaded");
}

TEST_F(AdsManager, InitializeSetsTheIdentifiersStartsTheSdkAndPreloads) {
  struct Case {
    const char* name;
    bool justLoadOnDemand;
    // Of the four interstitials only the default one is preloaded; the others wait until they are
    // asked for.
    std::vector<std::string> firstLoads;
  };
  const Case cases[] = {
      {"preloading",
       false,
       {"Banner test-banner", "Interstitial test-default", "Rewarded test-rewarded", "App open test-appopen"}},
      {"on demand: the banner alone", true, {"Banner test-banner"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    // Holding the callbacks separates the call to Initialize, the SDK's answer and the frame that
    // acts on it, so each can be checked alone.
    sdk().callbacks().setMode(engine::CallbackMode::Held);
    game::AdMobAdsManager* m = start(distinctIdConfig(), c.justLoadOnDemand);
    const std::size_t from = mark();
    m->Initialize();
    Lines setting;
    for (const std::string& line : since(from))
      if (line.rfind("Setting ", 0) == 0) setting.push_back(line);
    // The SDK has not answered yet, so the identifiers must be set within Initialize itself,
    // before a load could use them.
    EXPECT_EQ(setting, (Lines{"Setting InterstitialDefault Ad Unit ID to: test-default",
                              "Setting InterstitialGameOver Ad Unit ID to: test-gameover",
                              "Setting InterstitialPause Ad Unit ID to: test-pause",
                              "Setting InterstitialLevelComplete Ad Unit ID to: test-levelcomplete",
                              "Setting rewarded Ad Unit ID to: test-rewarded",
                              "Setting banner Ad Unit ID to: test-banner",
                              "Setting appopen Ad Unit ID to: test-appopen"}));
    EXPECT_EQ(sdk().initializeCalls(), 1);
    EXPECT_FALSE(game::AdMobAdsManager::SdkInitialized());
    // A frame that passes before the SDK has answered must not request anything.
    eng->step();
    EXPECT_TRUE(sdk().requests().empty());
    sdk().callbacks().releaseHeld();
    EXPECT_TRUE(game::AdMobAdsManager::SdkInitialized());
    eng->step();
    // The answers to these loads are still held, so this checks what was asked for, not what
    // arrived.
    EXPECT_EQ(requested(), c.firstLoads);
  }
}

TEST_F(AdsManager, AMissingAssetOrHandlerIsLoggedAndItsPlacementsStayOff) {
  // One character per placement in enumeration order, '1' on.
  const auto switches = [](game::AdMobAdsManager& m) {
    std::string out;
    for (int p = 0; p <= static_cast<int>(AdPlacement::AppOpen); ++p)
      out += m.IsPlacementEnabled(static_cast<AdPlacement>(p)) ? '1' : '0';
    return out;
  };
  struct Case {
    const char* name;
    bool config;
    // Runs while the root is inactive, so the manager never sees the handlers it removes. Null
    // when there is nothing to remove.
    std::function<void(engine::GameObject& holder, game::AdMobAdsManager&)> remove;
    const char* error;
    // The expected result of `switches` after Initialize. "11111011111", for example, has only the
    // sixth placement off, the pause interstitial.
    const char* switches;
    int sdkStarts;
  };
  const Case cases[] = {
      {"no configuration asset", false, nullptr, "AdMobAdsManager: Missing ads configuration; ads are off.",
       "00000000000", 0},
      {"no app-open handler", true,
       [](engine::GameObject&, game::AdMobAdsManager& m) {
         engine::destroyImmediate(&m.appOpenAdHandler->gameObject());
         // The object is already destroyed, so the field is cleared as well and the manager finds
         // it empty.
         m.appOpenAdHandler = nullptr;
       },
       "AdMobAdsManager: No app-open handler (appOpenAdHandler) found; the placements it serves are off.",
       "11111111110", 1},
      {"no pause interstitial", true,
       [](engine::GameObject& holder, game::AdMobAdsManager&) {
         engine::destroyImmediate(&holder.transform().find("Pause Interstitial")->gameObject());
       },
       "AdMobAdsManager: No pause interstitial handler found; the placements it serves are off.", "11111011111", 1},
      {"no handlers at all", true,
       [](engine::GameObject& holder, game::AdMobAdsManager& m) {
         // destroyImmediate takes the child out at once, so the first child is removed until none
         // is left; counting an index upward would skip every second one.
         while (holder.transform().childCount() > 0)
           engine::destroyImmediate(&holder.transform().getChild(0)->gameObject());
         // One placement still reads on in this case, because a missing handler turns off only the
         // placements it serves.
         m.appOpenAdHandler = nullptr;
       },
       "AdMobAdsManager: No banner handler found; the placements it serves are off.", "00000000010", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    game::AdMobAdsManager* m = addAdsManager(root, c.config ? distinctIdConfig() : nullptr);
    if (c.remove) c.remove(m->gameObject(), *m);
    root->setActive(true);
    // Logged once, on activation, before Initialize is called.
    EXPECT_EQ(log->count(engine::LogLevel::Error, c.error), 1);
    // Before Initialize nothing is on.
    EXPECT_EQ(switches(*m), "00000000000");
    // One warning for each of the 11 placements that `switches` has just asked about.
    EXPECT_EQ(log->count(engine::LogLevel::Warning, "asked for before Initialize; it is off."), 11);
    m->Initialize();
    eng->step();
    // Holds without a configuration too, although the SDK is not started then and the number of
    // starts stays 0.
    EXPECT_TRUE(game::AdMobAdsManager::SdkInitialized());
    EXPECT_EQ(sdk().initializeCalls(), c.sdkStarts);
    EXPECT_EQ(switches(*m), c.switches);
    // Every operation copes; the never-loaded pause interstitial closes at
    // once.
    int closes = 0;
    m->ShowInterstitialWithPostCloseEvent([&closes] { ++closes; }, AdPlacement::InterstitialPause);
    EXPECT_EQ(closes, 1);
    m->LoadBanner();
    m->ShowBanner();
    m->HideBanner();
    m->LoadInterstitial(AdPlacement::InterstitialPause);
    m->ShowInterstitial(AdPlacement::InterstitialPause);
    m->LoadRewarded();
    m->LoadAppOpen();
    m->ShowAppOpen();
    // Null actions must be accepted here and in the rewarded show below. The frame that follows
    // runs whatever these calls have queued.
    m->ShowAppOpenWithPostCloseEvent(nullptr);
    m->ShowRewarded(nullptr, nullptr);
    eng->step();
  }
}

// What a show with a close action does from the request to the close.
TEST_F(AdsManager, AShownAdClosesOnceOnTheMainThreadAndThenTheStateLetsGo) {
  using Held = std::shared_ptr<engine::FullScreenAd>;
  struct Case {
    const char* name;
    std::function<void(game::AdMobAdsManager&, std::function<void()>)> show;
    // Returns a share of the ad the handler holds at that moment.
    std::function<Held(game::AdMobAdsManager&)> held;
    const char* unit;
    // An app-open ad hides the banner, and the caller's action still finds it hidden; the banner
    // returns only after that. The other two kinds leave it visible throughout.
    const char* closeSees;  // the banner when the caller's action runs
  };
  const Case cases[] = {
      {"interstitial",
       [](game::AdMobAdsManager& m, std::function<void()> a) {
         m.ShowInterstitialWithPostCloseEvent(std::move(a), AdPlacement::InterstitialDefault);
       },
       [](game::AdMobAdsManager& m) { return Held(m.interstitialHandler->_interstitialAd); }, "test-default",
       "banner shown"},
      {"app open",
       [](game::AdMobAdsManager& m, std::function<void()> a) { m.ShowAppOpenWithPostCloseEvent(std::move(a)); },
       [](game::AdMobAdsManager& m) { return Held(m.appOpenAdHandler->_appOpenAd); }, "test-appopen",
       "banner hidden"},
      {"rewarded", [](game::AdMobAdsManager& m, std::function<void()> a) { m.ShowRewarded(nullptr, std::move(a)); },
       [](game::AdMobAdsManager& m) { return Held(m.rewardedHandler->_rewardedAd); }, "test-rewarded",
       "banner shown"},
  };
  struct Ending {
    const char* name;
    // Scripted before the show, so the failure comes from the show itself. `end` is null then, as
    // nothing is left to do afterwards.
    bool failToShow;
    // After the show, between frames.
    std::function<void(engine::FullScreenAd&)> end;
  };
  const Ending endings[] = {
      {"closed", false, [](engine::FullScreenAd&) { sdk().closeShowingAd(); }},
      {"failed to show", true, nullptr},
      {"failed, then closed as well", false,
       [](engine::FullScreenAd& ad) {
         // Both events arrive for one show, and the caller's action must still run only once. The
         // code is 7, so the check for "Code 1" below counts no line in this case.
         ad.onFullScreenContentFailed.raise({7, "Lost the window."});
         ad.onFullScreenContentClosed.raise();
       }},
  };
  for (const Case& c : cases) {
    for (const Ending& e : endings) {
      SCOPED_TRACE(std::string(c.name) + ", " + e.name);
      fresh();
      game::AdMobAdsManager* m = ready();
      // A named script, not a designated temporary: GCC 12 at -O3 for aarch64
      // takes the temporary's strings for uninitialised (-Wmaybe-uninitialized).
      engine::AdUnitScript script;
      // The ad has already loaded by now, so the script takes effect on the show and not on the
      // load.
      script.failToShow = e.failToShow;
      sdk().scriptAdUnit(c.unit, script);
      // This share keeps the ad alive after its handler has replaced it, so its listeners can
      // still be counted and its events raised below.
      const Held ad = c.held(*m);
      ASSERT_TRUE(ad);
      // The controller's own listeners before the show, the baseline for checking that the show's
      // listeners were removed.
      const int ownListeners = ad->onFullScreenContentClosed.count();

      Lines closes;
      const auto banner = [m] { return m->bannerHandler->_bannerView->isVisible(); };
      c.show(*m, [&] { closes.push_back(banner() ? "banner shown" : "banner hidden"); });
      // Holds for the failing show as well: the failure has already been reported, but the main
      // thread has not acted on it yet.
      EXPECT_TRUE(game::FullscreenAdState::IsFullscreenAdShowing());
      EXPECT_EQ(banner(), std::string(c.name) != "app open");
      if (e.end) e.end(*ad);
      EXPECT_TRUE(closes.empty());  // never inside the SDK's event
      // A single frame must deliver the close.
      eng->step(0.25f);
      EXPECT_EQ(closes, Lines{c.closeSees});
      EXPECT_TRUE(banner());
      // Detached: a closed ad has been replaced, a failed one keeps only its
      // controller's listener.
      EXPECT_EQ(ad->onFullScreenContentClosed.count(), ad->isDestroyed() ? 0 : ownListeners);
      // A late close on an ad that is already finished must not reach the caller again, so the
      // count below stays at 1.
      ad->onFullScreenContentClosed.raise();
      // The state may stay marked for a while after the close. Eight frames of 0.25 s add 2
      // seconds, and by then it must have let go.
      for (int i = 0; i < 8; ++i) eng->step(0.25f);
      EXPECT_EQ(closes.size(), 1u);
      EXPECT_FALSE(game::FullscreenAdState::IsFullscreenAdShowing());
      EXPECT_EQ(log->count(engine::LogLevel::Error,
                           " failed to open full screen content: Code 1: The ad could not be shown."),
                e.failToShow ? 1 : 0);
    }
  }
}

TEST_F(AdsManager, WithNoAdReadyOnlyTheInterstitialAndRewardedCloseAtOnce) {
  // On demand, only the banner has been loaded, so none of the three full-screen ads is ready.
  game::AdMobAdsManager* m = ready(true);
  std::vector<std::string> ran;
  m->ShowInterstitialWithPostCloseEvent([&] { ran.push_back("interstitial close"); }, AdPlacement::InterstitialPause);
  m->ShowAppOpenWithPostCloseEvent([&] { ran.push_back("app open close"); });
  m->ShowRewarded([&] { ran.push_back("reward"); }, [&] { ran.push_back("rewarded close"); });
  // No frame has run, so both close actions ran inside the calls. The app-open action is dropped,
  // and the rewarded show closes without granting the reward.
  EXPECT_EQ(ran, (std::vector<std::string>{"interstitial close", "rewarded close"}));
  EXPECT_EQ(log->count(engine::LogLevel::Error, "Rewarded ad not ready; invoking close event without showing."), 1);
  EXPECT_FALSE(game::FullscreenAdState::IsFullscreenAdShowing());
}

TEST_F(AdsManager, AnAppOpenAdThatExpiresBetweenTheTestAndTheShowIsNotLeftMarkedShowing) {
  game::AdMobAdsManager* m = ready();
  game::AppOpenAdHandler* h = m->appOpenAdHandler.get();
  ASSERT_TRUE(h->_appOpenAd);
  const int ownListeners = h->_appOpenAd->onFullScreenContentClosed.count();
  // The readiness test reads the clock 1 ms before the expiry, the show at it.
  std::vector<game::AppOpenAdController::LocalTime> reads = {h->_expireTime,
                                                             h->_expireTime - std::chrono::milliseconds(1)};
  // Replaced only after the ad has loaded, so the expiry time was already fixed when the test took
  // it over.
  h->localNow = [&reads, h] {
    if (reads.empty()) return h->_expireTime;
    auto t = reads.back();
    reads.pop_back();
    return t;
  };
  int closes = 0;
  m->ShowAppOpenWithPostCloseEvent([&closes] { ++closes; });
  // The readiness test passed, so the show had begun. The mark and the added listeners must both
  // be taken back when the ad turns out to have expired.
  EXPECT_FALSE(game::FullscreenAdState::IsFullscreenAdShowing());
  EXPECT_EQ(h->_appOpenAd->onFullScreenContentClosed.count(), ownListeners);
  EXPECT_EQ(sdk().showingAd(), nullptr);
  for (int i = 0; i < 8; ++i) eng->step(0.25f);
  // As with an app-open ad that was never ready, the close action does not run, not even in the 2
  // seconds of frames after the call.
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(log->count(engine::LogLevel::Error, "App open ad [AdUnitId: test-appopen] is not ready yet."), 1);
}

// There is no dispatcher and no frame is run, so every action has to be called before its show
// returns.
TEST(DummyAdsManager, AnswersAtOnceWithOneLineEach) {
  engine::log::setConsoleEnabled(false);
  engine::Engine eng;
  engine::LogCapture log;
  game::DummyAdsManager m;
  std::vector<std::string> ran;
  m.Initialize();
  m.ShowInterstitial(AdPlacement::InterstitialPause);
  m.ShowInterstitialWithPostCloseEvent([&] { ran.push_back("close"); }, AdPlacement::InterstitialDefault);
  m.ShowAppOpenWithPostCloseEvent([&] { ran.push_back("app open close"); });
  m.ShowRewarded([&] { ran.push_back("reward"); }, [&] { ran.push_back("rewarded close"); });
  // Without actions it logs the same line as the call before and runs nothing.
  m.ShowRewarded(nullptr, nullptr);
  m.ShowAppOpen();
  // Even a banner placement counts as a ready interstitial here, where the real manager answers
  // false.
  EXPECT_TRUE(m.IsInterstitialReady(AdPlacement::BannerMainMenu) && m.IsRewardedReady() && m.IsAppOpenReady() &&
              m.IsPlacementEnabled(AdPlacement::AppOpen));
  // The reward comes before the close action of the same show.
  EXPECT_EQ(ran, (std::vector<std::string>{"close", "app open close", "reward", "rewarded close"}));
  Lines lines;
  for (const auto& e : log.entries()) lines.push_back(e.message);
  EXPECT_EQ(lines, (Lines{"[DummyAds] Initialized", "[DummyAds] Show interstitial (InterstitialPause)",
                          "[DummyAds] Show interstitial (InterstitialDefault), invoking close event immediately",
                          "[DummyAds] Show app open, invoking close event immediately",
                          "[DummyAds] Show rewarded, granting reward immediately",
                          "[DummyAds] Show rewarded, granting reward immediately", "[DummyAds] Show app open"}));
  // This test has no fixture to bring the console back, so it does so itself.
  engine::log::setConsoleEnabled(true);
}

}  // namespace
