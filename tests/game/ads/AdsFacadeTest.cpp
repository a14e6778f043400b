// The ads facade with its provider: the whole ads root of the boot scene,
// the manager with its handlers and the simulated SDK answering inline, a
// fresh engine per run. Times are real seconds after the request, in 0.25 s
// frames at time scale 0.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AdvertisingService.h"
#include "engine/services/BannerView.h"
#include "game/ads/ExampleAdsScript.h"
#include "game/ads/FullscreenAdState.h"
#include "tests/game/ads/AdsRootFixture.h"
#include "tests/game/ads/AdsSettingsFixture.h"

using game::AdPlacement;
using game::AdsAdapter;
using Times = std::vector<float>;

namespace {

// A quarter is exact in binary, so sums of frames are exact too, and the tests can compare times
// such as 2.25 with ==. A step like 0.1 would drift and miss those matches.
constexpr float kFrame = 0.25f;

// One complete run: engine, log capture and ads root, already stepped by one frame. With
// justLoadOnDemand set, nothing is loaded until a request asks for it, which is how the tests get
// a "not ready" start.
struct Stack {
  explicit Stack(std::shared_ptr<const game::AdsConfiguration> config = distinctIdConfig(),
                 bool justLoadOnDemand = false) {
    // Game time stands still from before the root is built, so a flow that waited on scaled time
    // would never finish.
    engine::Time::setTimeScale(0.0f);
    engine::Application::setInternetReachability(engine::NetworkReachability::ViaCarrierDataNetwork);
    parts = buildAdsRoot(std::move(config), justLoadOnDemand);
    eng.step(kFrame);  // the SDK is up and the first ads are in
  }
  float now() const { return engine::Time::realtimeSinceStartup(); }
  // A handler that has no banner view yet counts as not visible.
  bool bannerVisible() const {
    const auto& view = parts.manager->bannerHandler->_bannerView;
    return view && view->isVisible();
  }
  static engine::AdvertisingService& sdk() { return engine::AdvertisingService::instance(); }

  // Declared first, so it is there when the constructor body builds the root, and goes last.
  engine::Engine eng;
  engine::LogCapture log;
  AdsRootParts parts;
};

// Entries whose message is exactly `text`.
int linesEqual(const engine::LogCapture& log, const std::string& text) {
  int n = 0;
  // Each match adds 1. The whole message is compared because "rewarded" is also the beginning of
  // "rewarded close event", which a search for part of the text would count as well.
  for (const engine::LogEntry& e : log.entries()) n += e.message == text;
  return n;
}

// googletest runs TearDown even when an ASSERT has ended the test early, so the console comes back
// on in that case too.
class AdsFacade : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::setConsoleEnabled(false); }
  void TearDown() override { engine::log::setConsoleEnabled(true); }
};

// Every row runs in a fresh Stack: prepare, request, perhaps interfere, then 40 frames during
// which the close times are collected. Where an ad is shown, the close action runs one frame after
// the player closes it: closed at 2 gives 2.25, and closed at 6 after a 5 s pre-roll gives 6.25.
TEST_F(AdsFacade, AnInterstitialRequestClosesOnceAtItsMoment) {
  struct Case {
    const char* name;
    bool preload;
    std::function<void(Stack&)> before;  // right before the request
    std::function<void(Stack&)> after;   // right after it
    AdPlacement placement;
    // In seconds, handed to the request as its last argument.
    float preRoll;
    float playerClosesAt;  // -1: never
    float closedAt;        // 0: inside the call
    // Whether the SDK had an ad on screen after any of the frames.
    bool shown;
  };
  // Builds a `before` step that scripts one ad unit. The returned lambda outlives this call, so it
  // copies the script; the unit name may stay a pointer because the rows pass string literals.
  const auto script = [](const char* unit, engine::AdUnitScript s) {
    return [unit, s](Stack&) { Stack::sdk().scriptAdUnit(unit, s); };
  };
  const Case cases[] = {
      {"no provider", true, [](Stack&) { FlowFacade::SetInstance(nullptr); }, nullptr,
       AdPlacement::InterstitialDefault, 1, -1, 0, false},
      {"placement switched off", true, nullptr, nullptr, AdPlacement::InterstitialPreGameplay, 1, -1, 0, false},
      {"the cooldown runs", true,
       [](Stack& s) {
         // Five frames are 1.25 s, enough for the close to be taken in and far short of the 30 s
         // cooldown, which is therefore still running at the request.
         game::FullscreenAdState::ConfigureCooldown(true, 30);
         game::FullscreenAdState::NotifyFullscreenAdClosed();
         for (int i = 0; i < 5; ++i) s.eng.step(kFrame);
       },
       nullptr, AdPlacement::InterstitialDefault, 1, -1, 0, false},
      {"nothing ready, offline", false,
       [](Stack&) { engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable); },
       nullptr, AdPlacement::InterstitialDefault, 1, -1, 0, false},
      {"ready: after the player closes it", true, nullptr, nullptr, AdPlacement::InterstitialPause, 1, 2, 2.25f, true},
      {"ready, the splash's", true, nullptr, nullptr, AdPlacement::InterstitialSplash, 1, 2, 2.25f, true},
      {"ready with the automatic 5 s pre-roll", true, nullptr, nullptr, AdPlacement::InterstitialDefault, 5, 6, 6.25f,
       true},
      {"ready but it fails to show", true, script("test-default", {.failToShow = true}), nullptr,
       AdPlacement::InterstitialDefault, 1, -1, 0.5f, false},
      {"ready but gone at the call point", true, nullptr,
       [](Stack& s) { s.parts.manager->interstitialHandler->DestroyAd(); }, AdPlacement::InterstitialDefault, 1, -1,
       0.25f, false},
      {"not ready: loads, shows, closes", false, nullptr, nullptr, AdPlacement::InterstitialDefault, 1, 3, 3.25f, true},
      {"not ready: the load fails", false, script("test-default", {.load = engine::AdLoadOutcome::Error}), nullptr,
       AdPlacement::InterstitialDefault, 1, -1, 0.25f, false},
      {"not ready: still loading at the call point", false,
       script("test-default", {.load = engine::AdLoadOutcome::Never}), nullptr, AdPlacement::InterstitialDefault, 1,
       -1, 2.25f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = distinctIdConfig();
    // Switched off in every row, but only the "placement switched off" row asks for this
    // placement.
    config->enablePreGameplayInterstitial = false;
    // The flag is turned round: a row that preloads must not load on demand.
    Stack s(config, !c.preload);
    if (c.before) c.before(s);
    // Pause interstitials load only on demand.
    if (c.placement == AdPlacement::InterstitialPause) {
      // Loaded, and given a frame to arrive, before `start` is taken, so this wait is not part of
      // the measured times.
      AdsAdapter::loadInterstitial(c.placement);
      s.eng.step(kFrame);
    }
    const float start = s.now();
    Times closes;
    bool shown = false;
    AdsAdapter::showInterstitialWithDelayWithCloseEvent([&] { closes.push_back(s.now() - start); }, true, c.placement,
                                                        c.preRoll);
    // Runs while the request is under way, so that an ad found ready can be gone by the time it
    // should be shown.
    if (c.after) c.after(s);
    // Forty frames make 10 s. The latest expected close is at 6.25 s, which leaves time for a
    // second close to show up and for the HUD and banner to return.
    for (int frame = 1; frame <= 40; ++frame) {
      s.eng.step(kFrame);
      // Remembered across frames, since the ad is gone again by the end of the loop.
      shown = shown || Stack::sdk().showingAd() != nullptr;
      // The float comparison holds because both sides are exact quarter seconds. Closing comes
      // after the step, so the game reacts in the next frame.
      if (c.playerClosesAt >= 0 && s.now() - start == c.playerClosesAt) Stack::sdk().closeShowingAd();
    }
    // Checks number and moment together: no close would give an empty list and a repeated one two
    // entries.
    EXPECT_EQ(closes, Times{c.closedAt});
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(game::FullscreenAdState::IsFullscreenAdShowing());
    EXPECT_EQ(s.parts.countdown->state(), game::CountdownController::CountState::Idle);
    EXPECT_TRUE(s.parts.hud->activeSelf());
    EXPECT_TRUE(s.parts.bannerBg->activeSelf());
  }
}

// The first request closes inside the call and uses up skipAppOpen. The second starts a flow and
// sets appOpenFlowRunning before it returns, so the third is refused with a log line. The refused
// request's close action is never run, which is why "third" is missing at the end.
TEST_F(AdsFacade, TheFirstAppOpenRequestIsSkippedAndARunningFlowTurnsTheNextAway) {
  Stack s;
  std::vector<std::string> closes;
  AdsAdapter::showAppOpenWithDelay([&] { closes.push_back("first"); });
  EXPECT_EQ(closes, std::vector<std::string>{"first"});
  EXPECT_EQ(s.parts.countdown->state(), game::CountdownController::CountState::Idle);
  EXPECT_FALSE(s.parts.facade->skipAppOpen);

  AdsAdapter::showAppOpenWithDelay([&] { closes.push_back("second"); });
  EXPECT_TRUE(s.parts.facade->appOpenFlowRunning);
  AdsAdapter::showAppOpenWithDelay([&] { closes.push_back("third"); });
  EXPECT_EQ(s.log.count(engine::LogLevel::Info, "App open flow already running."), 1);
  s.eng.step(kFrame);
  ASSERT_NE(Stack::sdk().showingAd(), nullptr);
  EXPECT_FALSE(s.bannerVisible());
  Stack::sdk().closeShowingAd();
  // Two seconds for the close action to run, the flow flag to clear and the banner to come back.
  for (int i = 0; i < 8; ++i) s.eng.step(kFrame);
  EXPECT_EQ(closes, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(s.parts.facade->appOpenFlowRunning);
  EXPECT_TRUE(s.bannerVisible());
}

// Unlike after an app open ad, the banner and its background are still hidden three seconds after
// the close.
TEST_F(AdsFacade, APlainRewardedAdPaysOnTheMainThreadAndLeavesTheBannerHidden) {
  Stack s;
  Stack::sdk().setRewardCountdownSeconds(1.0f);
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> ran;
  AdsAdapter::showRewardedVideo([&] { ran.push_back(std::this_thread::get_id() == main ? "reward" : "off thread"); },
                                [&] { ran.push_back("close"); });
  EXPECT_FALSE(s.parts.bannerBg->activeSelf());
  EXPECT_FALSE(s.bannerVisible());
  // Two seconds pass the 1 s reward countdown while the ad is still open, so the reward must be in
  // and the close not yet.
  for (int i = 0; i < 8; ++i) s.eng.step(kFrame);
  EXPECT_EQ(ran, std::vector<std::string>{"reward"});
  Stack::sdk().closeShowingAd();
  for (int i = 0; i < 12; ++i) s.eng.step(kFrame);
  EXPECT_EQ(ran, (std::vector<std::string>{"reward", "close"}));
  EXPECT_FALSE(s.parts.bannerBg->activeSelf());
  EXPECT_FALSE(s.bannerVisible());
  EXPECT_FALSE(s.parts.failurePanel->activeSelf());
}

// Nothing is preloaded and the request does not wait for a load, so the panel appears inside the
// call. Eleven frames (2.75 s) leave it up and the twelfth (3 s) takes it down. Neither callback
// runs, and the banner background stays because no ad came up.
TEST_F(AdsFacade, APlainRewardedRequestWithNothingReadyShowsTheFailurePanelForThreeRealSeconds) {
  Stack s(distinctIdConfig(), true);
  int calls = 0;
  AdsAdapter::showRewardedVideo([&calls] { ++calls; }, [&calls] { ++calls; });
  EXPECT_TRUE(s.parts.failurePanel->activeSelf());
  for (int i = 0; i < 11; ++i) s.eng.step(kFrame);
  EXPECT_TRUE(s.parts.failurePanel->activeSelf());
  s.eng.step(kFrame);
  EXPECT_FALSE(s.parts.failurePanel->activeSelf());
  for (int i = 0; i < 8; ++i) s.eng.step(kFrame);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(s.parts.bannerBg->activeSelf());
}

// When the load fails, this flow shows the panel and still runs the close action, without the
// reward. The plain request above runs neither.
TEST_F(AdsFacade, TheCountedRewardedFlowPaysThenEndsAndItsFailuresShowThePanel) {
  struct Case {
    const char* name;
    bool preload;
    engine::AdUnitScript script;
    std::vector<std::string> ran;
    bool failurePanel;
  };
  const Case cases[] = {
      {"ready", true, {}, {"reward", "close"}, false},
      {"loads in time", false, {}, {"reward", "close"}, false},
      {"the load fails", false, {.load = engine::AdLoadOutcome::Error}, {"close"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stack s(distinctIdConfig(), !c.preload);
    // Early enough for the on-demand rows, which have loaded nothing yet; the preloaded row uses
    // the default script anyway.
    Stack::sdk().scriptAdUnit("test-rewarded", c.script);
    Stack::sdk().setRewardCountdownSeconds(1.0f);
    std::vector<std::string> ran;
    bool panelSeen = false;
    AdsAdapter::showRewardedVideoWithDelay([&] { ran.push_back("reward"); }, [&] { ran.push_back("close"); });
    for (int frame = 1; frame <= 24; ++frame) {
      s.eng.step(kFrame);
      // Collected frame by frame, because the panel takes itself down again.
      panelSeen = panelSeen || s.parts.failurePanel->activeSelf();
      // Frame 12 is 3 s after the request, late enough for the 1 s reward countdown to have ended;
      // 3 s more remain for the close.
      if (frame == 12) Stack::sdk().closeShowingAd();
    }
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(panelSeen, c.failurePanel);
    EXPECT_EQ(s.parts.countdown->state(), game::CountdownController::CountState::Idle);
  }
}

TEST_F(AdsFacade, ImmediateShowsAndTheButtonsReachTheManager) {
  Stack s;
  EXPECT_TRUE(AdsAdapter::isInterstitialReady(AdPlacement::InterstitialDefault));
  EXPECT_TRUE(AdsAdapter::isRewardedReady());
  AdsAdapter::showInterstitial(AdPlacement::InterstitialDefault);
  EXPECT_NE(Stack::sdk().showingAd(), nullptr);
  EXPECT_FALSE(s.parts.bannerBg->activeSelf());
  EXPECT_FALSE(game::FullscreenAdState::IsFullscreenAdShowing());  // no close tracking
  Stack::sdk().closeShowingAd();
  // Gives the game a frame to take in the close before the next ad is asked for.
  s.eng.step(kFrame);
  AdsAdapter::showAppOpen();
  EXPECT_NE(Stack::sdk().showingAd(), nullptr);
  Stack::sdk().closeShowingAd();
  s.eng.step(kFrame);

  // The second argument asks for a connection: offline, the pause placement is refused with true
  // and allowed with false. RewardedInterstitial is refused even when no connection is asked for.
  EXPECT_TRUE(s.parts.facade->CanRunPlacement(AdPlacement::InterstitialPause, true));
  EXPECT_FALSE(s.parts.facade->CanRunPlacement(AdPlacement::RewardedInterstitial, false));
  engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
  EXPECT_FALSE(s.parts.facade->CanRunPlacement(AdPlacement::InterstitialPause, true));
  EXPECT_TRUE(s.parts.facade->CanRunPlacement(AdPlacement::InterstitialPause, false));
  // Back online before the button flows below, which need their ads.
  engine::Application::setInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);

  s.parts.facade->showInterstitialPreGameplayForButton();
  EXPECT_TRUE(s.log.contains("begin invoked with seconds: 1"));
  // Four frames cover the 1 s pre-roll, so the ad is up when it is closed.
  for (int i = 0; i < 4; ++i) s.eng.step(kFrame);
  Stack::sdk().closeShowingAd();
  for (int i = 0; i < 8; ++i) s.eng.step(kFrame);
  AdsAdapter::showRewardedVideoTestForButton();
  for (int i = 0; i < 32; ++i) {
    s.eng.step(kFrame);
    // i == 28 is the 29th frame, 7.25 s in, which leaves three frames for the close event to be
    // logged.
    if (i == 28) Stack::sdk().closeShowingAd();
  }
  EXPECT_EQ(linesEqual(s.log, "rewarded"), 1);
  EXPECT_EQ(linesEqual(s.log, "rewarded close event"), 1);
}

TEST_F(AdsFacade, TheDemonstrationWalksThroughTheBannerAnInterstitialAndARewardedAdInGameTime) {
  Stack s;
  // Stack stopped game time, and the demonstration waits on it, so it has to run again here.
  engine::Time::setTimeScale(1.0f);
  auto* demo = engine::GameObject::create("Demo")->addComponent<game::ExampleAdsScript>();
  demo->startSequence(demo->adsDemoExample());
  // Each change of what the player sees, with its game time.
  struct Seen {
    float at;
    std::string what;
    // Needed to compare the two vectors as a whole.
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (int frame = 1; frame <= 64; ++frame) {
    s.eng.step(kFrame);
    const std::shared_ptr<engine::FullScreenAd> ad = Stack::sdk().showingAd();
    std::string what = s.parts.bannerBg->activeSelf() ? "banner" : "";
    if (ad) what += engine::toString(ad->kind());
    // Adds an entry only when the picture changes. At time scale 1, frame * kFrame is the game
    // time since the start: frame 12 gives 3, where the banner goes.
    if (seen.empty() || seen.back().what != what) seen.push_back({frame * kFrame, what});
    // Closed only after it has been recorded, so each ad lasts one frame: in at 4, gone at 4.25.
    if (ad) Stack::sdk().closeShowingAd();
  }
  EXPECT_EQ(seen, (std::vector<Seen>{{0.25f, "banner"}, {3, ""}, {4, "Interstitial"}, {4.25f, ""}, {14, "Rewarded"},
                                     {14.25f, ""}}));
}

// The automatic interstitial's interval from the remote text, or the asset.
class AutoInterstitial : public AdsSettings {};

// "0" is a valid number and is raised to 1, whereas "-1" and "abc" are dropped in favour of the
// asset's 3. The asset's own 0.5 is raised to 1 as well.
TEST_F(AutoInterstitial, TheIntervalIsAtLeastOneSecondAndFallsBackOnBadRemoteText) {
  struct Case {
    const char* remoteInterval;  // nullptr: no remote value
    float configured;
    float firstAfter;
  };
  const Case cases[] = {
      {"0", 3, 1}, {"-1", 3, 3}, {"abc", 3, 3}, {"2.5", 3, 2.5f}, {nullptr, 0.5f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remoteInterval ? c.remoteInterval : "none");
    // The closing brace is left off until startRun, so that the interval member can be added or
    // left out.
    std::string remote = R"({"auto_interstitial_enabled":"true")";
    if (c.remoteInterval) remote += std::string(R"(,"auto_interstitial_interval_seconds":")") + c.remoteInterval + "\"";
    startRun(remote + "}", Provider::Ready);
    engine::Time::setTimeScale(0.0f);
    auto config = distinctIdConfig();
    config->autoInterstitialIntervalSeconds = c.configured;
    const AdsRootParts parts = buildAdsRoot(config);
    const float started = engine::Time::realtimeSinceStartup();
    float firedAt = -1;
    // Gives up after 10 s. firedAt then stays -1 and fails the lower bound.
    for (int frame = 0; frame < 40 && firedAt < 0; ++frame) {
      eng->step(kFrame);
      if (log.contains("[AdsAdapter] Auto-interstitial interval elapsed, showing interstitial."))
        firedAt = engine::Time::realtimeSinceStartup() - started;
    }
    // Within the frame in which the interval ends.
    EXPECT_GE(firedAt, c.firstAfter - 1e-3f);
    EXPECT_LT(firedAt, c.firstAfter + kFrame);
    // contains() searches every entry held, so this row's line must not be left for the next row
    // to find.
    log.clear();
    EXPECT_EQ(parts.countdown->state(), game::CountdownController::CountState::Counting);
  }
}

// The interval of 1.1 s is first over at the 1.25 s frame and the cooldown of 3.1 s at the 3.25 s
// frame, counted from the close. The interstitial is held back at 1.25, 1.5 and so on up to 3.0,
// which makes 8 frames, and starts at 3.25.
TEST_F(AutoInterstitial, ARunningCooldownHoldsItBackFrameAfterFrameThenOneStarts) {
  startRun(R"({"auto_interstitial_enabled":"true","auto_interstitial_interval_seconds":"1.1",
               "fullscreen_cooldown_enabled":"true","fullscreen_cooldown_seconds":"3.1"})",
           Provider::Ready);
  engine::Time::setTimeScale(0.0f);
  const AdsRootParts parts = buildAdsRoot(distinctIdConfig());
  // An ad on screen holds the timer; its close starts interval and cooldown.
  game::FullscreenAdState::NotifyFullscreenAdOpened();
  game::FullscreenAdState::NotifyFullscreenAdClosed();
  // The showing flag may outlast the close notice by some frames, so the loop waits for it, for 2
  // s at most.
  for (int frame = 0; frame < 8 && game::FullscreenAdState::IsFullscreenAdShowing(); ++frame) eng->step(kFrame);
  const float closed = game::FullscreenAdState::LastFullscreenAdCloseTime();
  ASSERT_GT(closed, 0);
  int blockedFrames = 0;
  float firedAt = -1;
  for (int frame = 0; frame < 24 && firedAt < 0; ++frame) {
    // The count before the step tells whether this very frame was held back, as older lines stay
    // in the log.
    const int before = log.count(engine::LogLevel::Info, "[FullscreenAdState] Cooldown active");
    eng->step(kFrame);
    if (log.count(engine::LogLevel::Info, "[FullscreenAdState] Cooldown active") > before) ++blockedFrames;
    if (log.contains("[AdsAdapter] Auto-interstitial interval elapsed")) firedAt = engine::Time::realtimeSinceStartup();
  }
  EXPECT_NEAR(firedAt - closed, 3.25f, 1e-3f);
  // From the end of the interval (1.25 s) to the last frame of the cooldown (3 s).
  EXPECT_EQ(blockedFrames, 8);
  EXPECT_EQ(parts.countdown->state(), game::CountdownController::CountState::Counting);
}

}  // namespace
