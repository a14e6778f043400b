/*
 * Runs one set of checks against the interstitial and the rewarded controller by putting each
 * behind a Unit of closures. A Kind row supplies the wording of its log lines and the factory that
 * makes the Unit. Tests loop over the rows, drive load and show, and judge by log lines, request
 * counts and the ad held. Answers come back through the main-thread queue, so a test settles
 * before it looks at an outcome and marks the log just before the step whose lines it compares.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/ads/InterstitialAdController.h"
#include "game/ads/RewardedAdController.h"
#include "tests/game/ads/AdControllerFixture.h"

using engine::AdLoadOutcome;
using Lines = std::vector<std::string>;

namespace {

// The controllers with an identifier set, as the placement handlers set it.
struct TestInterstitial : game::InterstitialAdController {
  void SetAdUnitId(std::string id) { adUnitId = std::move(id); }
};
struct TestRewarded : game::RewardedAdController {
  void SetAdUnitId(std::string id) { adUnitId = std::move(id); }
};

// One full-screen controller under test, whatever its kind.
struct Unit {
  std::function<void()> load;
  // Takes the reward action; the interstitial ignores it.
  std::function<void(std::function<void()>)> show;
  // Returns a shared pointer to the common base, so a test can keep an ad alive and query it after
  // the controller has let go of it.
  std::function<std::shared_ptr<engine::FullScreenAd>()> held;
  std::function<bool()> loadFailed;
  std::function<void(bool)> setOnDemand;
};

struct Kind {
  const char* prefix;  // of most lines
  const char* noun;    // of the loading and showing lines
  const char* missing;
  // Spelled out because the two kinds punctuate it differently, so tests that use it must load
  // "unit-1".
  const char* destroyLine;  // for "unit-1"
  // True when the controller itself refuses an identifier made of spaces; otherwise it is sent and
  // the service answers with Code 8.
  bool blanksMissing;
  // A plain function pointer, so the factories in the table cannot capture anything.
  Unit (*make)(engine::GameObject* on, const std::string& id);
};

// Fills the closures whose members have the same names in both controllers. The factory must add
// show and held, since calling an empty std::function throws. The closures keep a raw pointer, so
// a Unit must not be used once its controller is destroyed.
template <class C>
Unit unitOf(C* c) {
  Unit u;
  u.load = [c] { c->LoadAd(); };
  u.loadFailed = [c] { return c->LoadFailed(); };
  u.setOnDemand = [c](bool on) { c->justLoadOnDemand = on; };
  return u;
}

// The order counts: the reward test takes the rewarded row by index 1.
const Kind kKinds[] = {
    {"Interstitial ad", "interstitial ad", "Interstitial Ad Unit ID missing.",
     "Destroying interstitial ad.[AdUnitId: unit-1] ", true,
     [](engine::GameObject* on, const std::string& id) {
       auto* c = on->addComponent<TestInterstitial>();
       c->SetAdUnitId(id);
       Unit u = unitOf(c);
       u.show = [c](const std::function<void()>&) { c->ShowAd(); };
       u.held = [c] { return std::shared_ptr<engine::FullScreenAd>(c->_interstitialAd); };
       return u;
     }},
    {"Rewarded ad", "rewarded ad", "Rewarded Ad Unit ID missing.", "Destroying rewarded ad [AdUnitId: unit-1].", false,
     [](engine::GameObject* on, const std::string& id) {
       auto* c = on->addComponent<TestRewarded>();
       c->SetAdUnitId(id);
       Unit u = unitOf(c);
       u.show = [c](std::function<void()> reward) { c->ShowAd(std::move(reward)); };
       u.held = [c] { return std::shared_ptr<engine::FullScreenAd>(c->_rewardedAd); };
       return u;
     }},
};

// The tail brings its own leading space: " is not ready yet." gives "Interstitial ad [AdUnitId:
// unit-1] is not ready yet."
std::string line(const Kind& k, const std::string& tail, const std::string& id = "unit-1") {
  return std::string(k.prefix) + " [AdUnitId: " + id + "]" + tail;
}

}  // namespace

class FullScreenControllers : public AdControllers {};
RACER_AD_DELIVERIES(FullScreenControllers);

TEST_P(FullScreenControllers, ASecondLoadWhileOneIsInFlightIsSkipped) {
  // With no answer coming, the first load is still in flight after settle(), so its flag cannot
  // have been cleared.
  sdk.scriptAdUnit("unit-1", {.load = AdLoadOutcome::Never});
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.prefix);
    Unit u = k.make(holder, "unit-1");
    const std::size_t from = mark();
    u.load();
    u.load();
    settle();
    EXPECT_EQ(lines(from), (Lines{std::string("Loading ") + k.noun + " [AdUnitId: unit-1].",
                                  line(k, " load already in progress, skipping duplicate request.")}));
    EXPECT_FALSE(u.loadFailed());
  }
  // One request for each of the two kinds; the skipped loads sent none.
  EXPECT_EQ(sdk.requestCount("unit-1"), 2);
}

TEST_P(FullScreenControllers, EachAnswerLeavesAnAdHeldOrTheLoadFailed) {
  struct Case {
    AdLoadOutcome outcome;
    bool held;
    std::string tail;  // of the answer's line; "E " marks an error line
  };
  // An answer with both an ad and an error counts as a failure, and no ad is held.
  const Case cases[] = {
      {AdLoadOutcome::Fill, true, " loaded with response : {ResponseId: sim-1, AdUnitId: unit-1, Adapter: simulated}"},
      {AdLoadOutcome::Error, false, " failed to load an ad with error : Code 3: No fill."},
      {AdLoadOutcome::Both, false, " failed to load an ad with error : Code 3: No fill."},
      {AdLoadOutcome::Neither, false, " load event fired with null ad and null error."},
  };
  for (const Kind& k : kKinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(k.prefix) + " " + c.tail);
      // Response numbers start again at sim-1 after a reset, which the expected line relies on.
      // The delivery mode of this run is then set again.
      sdk.reset();
      sdk.callbacks().setMode(GetParam());
      sdk.scriptAdUnit("unit-1", {.load = c.outcome});
      Unit u = k.make(holder, "unit-1");
      u.load();
      const std::size_t from = mark();
      settle();
      std::string expected = line(k, c.tail);
      // The prefix goes before the kind's own name, so line() cannot add it as a tail.
      if (c.outcome == AdLoadOutcome::Neither) expected = "Unexpected error: " + expected;
      EXPECT_EQ(lines(from), (Lines{c.held ? expected : "E " + expected}));
      EXPECT_EQ(u.held() != nullptr, c.held);
      EXPECT_EQ(u.loadFailed(), !c.held);
      // The flag holds until the next request is sent, which clears it.
      sdk.scriptAdUnit("unit-1", {.load = AdLoadOutcome::Never});
      u.load();
      EXPECT_FALSE(u.loadFailed());
    }
  }
}

TEST_P(FullScreenControllers, ALoadWithAnAdHeldDestroysItAndRequestsAnother) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.prefix);
    Unit u = k.make(holder, "unit-1");
    u.load();
    settle();
    std::shared_ptr<engine::FullScreenAd> first = u.held();
    ASSERT_TRUE(first);
    const std::size_t from = mark();
    u.load();
    EXPECT_EQ(lines(from), (Lines{k.destroyLine, std::string("Loading ") + k.noun + " [AdUnitId: unit-1]."}));
    EXPECT_TRUE(first->isDestroyed());
    settle();
    ASSERT_TRUE(u.held());
    // The first ad is still referenced here, so its address cannot have been reused and a
    // different pointer means a different ad.
    EXPECT_NE(u.held(), first);
  }
  // Two kinds with two loads each.
  EXPECT_EQ(sdk.requestCount("unit-1"), 4);
}

TEST_P(FullScreenControllers, AMissingIdentifierIsRefusedBeforeAnyRequest) {
  for (const Kind& k : kKinds) {
    for (const std::string id : {"", "   "}) {
      SCOPED_TRACE(std::string(k.prefix) + " '" + id + "'");
      sdk.reset();
      sdk.callbacks().setMode(GetParam());
      Unit u = k.make(holder, id);
      const std::size_t from = mark();
      u.load();
      settle();
      // The empty identifier is refused by both kinds. Three spaces are refused by the
      // interstitial but sent by the rewarded controller, hence one request in that case.
      const bool refused = id.empty() || k.blanksMissing;
      const std::string loading = std::string("Loading ") + k.noun + " [AdUnitId: " + id + "].";
      if (refused) {
        EXPECT_EQ(lines(from), (Lines{loading, std::string("E ") + k.missing}));
      } else {  // the service refuses it instead
        EXPECT_EQ(lines(from), (Lines{loading, "E " + line(k, " failed to load an ad with error : Code 8: Invalid ad unit id.", id)}));
      }
      EXPECT_EQ(sdk.requestCount(id), refused ? 0 : 1);
      // A refusal counts as a failed load even though no request was sent.
      EXPECT_TRUE(u.loadFailed());
      EXPECT_FALSE(u.held());
    }
  }
}

TEST_P(FullScreenControllers, AClosedAdIsReplacedAtOnceUnlessLoadedOnDemand) {
  for (const Kind& k : kKinds) {
    for (bool onDemand : {false, true}) {
      SCOPED_TRACE(std::string(k.prefix) + (onDemand ? " on demand" : ""));
      sdk.reset();
      sdk.callbacks().setMode(GetParam());
      Unit u = k.make(holder, "unit-1");
      u.setOnDemand(onDemand);
      u.load();
      settle();
      std::shared_ptr<engine::FullScreenAd> shown = u.held();
      u.show(nullptr);
      settle();
      const std::size_t from = mark();
      // Asserted because, with no ad on screen, the lines below would prove nothing about closing.
      ASSERT_TRUE(sdk.closeShowingAd());
      settle();
      Lines expected{line(k, " full screen content closed.")};
      if (!onDemand) {
        expected.push_back(k.destroyLine);
        expected.push_back(std::string("Loading ") + k.noun + " [AdUnitId: unit-1].");
        // The second response since the reset, so sim-2.
        expected.push_back(line(k, " loaded with response : {ResponseId: sim-2, AdUnitId: unit-1, Adapter: simulated}"));
      }
      EXPECT_EQ(lines(from), expected);
      EXPECT_EQ(sdk.requestCount("unit-1"), onDemand ? 1 : 2);
      ASSERT_TRUE(u.held());
      // On demand the controller goes on holding the ad that was shown, but it can no longer be
      // shown. Otherwise a new, showable ad has taken its place.
      EXPECT_EQ(u.held() == shown, onDemand);
      EXPECT_EQ(u.held()->canShowAd(), !onDemand);
    }
  }
}

TEST_P(FullScreenControllers, ShowingWhatCannotBeShownOnlyLogs) {
  // The load still succeeds; only the attempt to show fails.
  sdk.scriptAdUnit("unit-1", {.failToShow = true});
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.prefix);
    Unit u = k.make(holder, "unit-1");
    int rewards = 0;
    std::size_t from = mark();
    u.show([&] { ++rewards; });
    EXPECT_EQ(lines(from), (Lines{"E " + line(k, " is not ready yet.")}));

    u.load();
    settle();
    from = mark();
    u.show([&] { ++rewards; });
    settle();
    EXPECT_EQ(lines(from),
              (Lines{std::string("Showing ") + k.noun + " [AdUnitId: unit-1].",
                     "E " + line(k, " failed to open full screen content with error : Code 1: The ad could not be shown.")}));
    // A failed show neither drops the ad nor requests another, which the count of one request per
    // kind below confirms.
    EXPECT_TRUE(u.held());
    EXPECT_EQ(rewards, 0);
  }
  EXPECT_EQ(sdk.requestCount("unit-1"), 2);
}

TEST_P(FullScreenControllers, EveryEventOfAShownAdIsLogged) {
  sdk.scriptAdUnit("unit-1", {.paid = {250, "EUR"}});
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.prefix);
    Unit u = k.make(holder, "unit-1");
    // Keeps the close from starting a new load, whose lines would end up in the comparison.
    u.setOnDemand(true);
    u.load();
    settle();
    const std::size_t from = mark();
    u.show(nullptr);
    sdk.clickShowingAd();
    settle();
    sdk.closeShowingAd();
    settle();
    const Lines got = lines(from);
    const Lines expected{std::string("Showing ") + k.noun + " [AdUnitId: unit-1].",
                         line(k, " full screen content opened."), line(k, " recorded an impression."),
                         line(k, " paid 250 EUR."), line(k, " was clicked."), line(k, " full screen content closed.")};
    // A rewarded ad may reward in between.
    Lines events;
    for (const std::string& l : got)
      if (l.find("granted a reward") == std::string::npos) events.push_back(l);
    EXPECT_EQ(events, expected);
  }
}

TEST_P(FullScreenControllers, TheRewardRunsOnceWhenEarnedAndNotWhenClosedEarly) {
  const Kind& k = kKinds[1];
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    Unit u = k.make(holder, "unit-1");
    u.setOnDemand(true);
    u.load();
    settle();
    int rewards = 0;
    u.show([&] { ++rewards; });
    // In the watched pass a second of engine time earns the reward; in the other the ad is closed
    // straight after showing.
    if (watched) {
      eng.runSeconds(1.0f);
      settle();
      eng.runSeconds(1.0f);  // no second reward
    }
    sdk.closeShowingAd();
    settle();
    EXPECT_EQ(rewards, watched ? 1 : 0);
  }
  // The count spans both passes, so the early close must not have logged a reward either.
  EXPECT_EQ(log.count(engine::LogLevel::Info, "Rewarded ad [AdUnitId: unit-1] granted a reward: 10 coins"), 1);
}

TEST_P(FullScreenControllers, AnswersReachTheControllerOnlyThroughTheMainThreadQueue) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.prefix);
    Unit u = k.make(holder, "unit-1");
    u.load();
    // Lets held answers go and waits until the service has delivered them, but runs no engine
    // frame. The answer is therefore still queued and no ad is held until step().
    sdk.callbacks().releaseHeld();
    ASSERT_TRUE(sdk.callbacks().waitIdle());  // answered, wherever the service answers
    EXPECT_FALSE(u.held());
    eng.step();
    EXPECT_TRUE(u.held());
  }
  // A controller gone before its answer arrives is left alone.
  engine::GameObject* other = engine::GameObject::create("Gone");
  // Built on an object of its own, so destroying it leaves the shared holder alone.
  Unit gone = kKinds[0].make(other, "unit-2");
  gone.load();
  engine::destroyImmediate(other);
  settle();
  // The two loads above took sim-1 and sim-2, so the orphaned answer would be sim-3; its line must
  // not appear.
  EXPECT_EQ(log.count(engine::LogLevel::Info, "loaded with response : {ResponseId: sim-3"), 0);
  EXPECT_EQ(log.count(engine::LogLevel::Exception), 0);
}
