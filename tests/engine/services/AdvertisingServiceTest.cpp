/*
 * Drives the advertising service through scripted outcomes and checks what its callers and
 * listeners are told. An ad arrives through the callback of its load; showing it raises opened,
 * impression and paid, puts a test ad object on screen, and closing it raises closed. Answers come
 * during the call unless a test switches the callback mode: held ones wait for releaseHeld, and
 * worker ones must be awaited with waitIdle before their results are read. Request and call counts
 * are compared exactly, so the tests rely on a service with no earlier history.
 */
#include "engine/services/AdvertisingService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/AppEvents.h"
#include "engine/services/AppOpenAd.h"
#include "engine/services/BannerView.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardedAd.h"
#include "engine/services/RewardedInterstitialAd.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Members are built in declaration order, so the engine is already up when the service reference
// is taken, and it outlives the other members on the way down.
class Ads : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setConsoleEnabled(false);
    // A fixed size, set before an ad is laid out, gives pressClose a known layout to aim at.
    Screen::setSize(1280, 720);
  }
  void TearDown() override {
    // The window's events are the process's, not the engine's.
    AppEvents::raiseFocus(true);
    AppEvents::raiseForeground(true);
    // A callback still queued on the worker could touch the fixture after it is gone, so the queue
    // is drained first.
    ASSERT_TRUE(service.callbacks().waitIdle());
    log::setConsoleEnabled(true);
  }

  // A loaded interstitial whose events append their names to `events`.
  std::shared_ptr<InterstitialAd> loadInterstitial(const std::string& unit) {
    std::shared_ptr<InterstitialAd> loaded;
    InterstitialAd::load(unit, {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) { loaded = ad; });
    // ASSERT needs a function returning void, so this only records the failure and the caller has
    // to cope with null. The ad must have arrived by now, so this helper suits immediate delivery
    // only; the held and worker tests load for themselves.
    EXPECT_NE(loaded, nullptr);
    if (loaded) record(*loaded);
    return loaded;
  }
  // Writes one line per event, such as "paid 250 EUR", so a test can compare order and content in
  // one go. The vector has no lock, so this is for ads whose events arrive on the test's own
  // thread.
  void record(FullScreenAd& ad) {
    ad.onPaid.add([this](AdValue v) { events.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode); });
    ad.onImpressionRecorded.add([this] { events.push_back("impression"); });
    ad.onClicked.add([this] { events.push_back("clicked"); });
    ad.onFullScreenContentOpened.add([this] { events.push_back("opened"); });
    ad.onFullScreenContentClosed.add([this] { events.push_back("closed"); });
    ad.onFullScreenContentFailed.add([this](AdError e) { events.push_back("failed " + e.message); });
  }
  // Presses the test ad's close button with a pointer, as a player would.
  void pressClose() {
    GameObject* ad = service.testAdObject();
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_NE(ad, nullptr);
    Transform* button = ad->transform().findDeep("Close Button");
    ASSERT_NE(button, nullptr);
    auto c = button->gameObject().getComponent<RectTransform>()->worldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 40) and (140,
    // 80) give (120, 60).
    const Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    EventSystem::current()->pointerDown(0, centre);
    EventSystem::current()->pointerUp(0, centre);
  }
  // Needs an ad on screen, since the test ad object is used unchecked. An ad without a countdown
  // reads as "(none)".
  std::string countdownText() {
    Transform* t = service.testAdObject()->transform().findDeep("Countdown");
    return t ? t->gameObject().getComponent<Text>()->text() : "(none)";
  }

  Engine eng;
  LogCapture logs;
  AdvertisingService& service = AdvertisingService::instance();
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

}  // namespace

// A start that never answers still counts as a call, which is why the total is 3 while only two
// answers arrive.
TEST_F(Ads, StartUpAnswersAsScripted) {
  struct Case {
    ScriptedOutcome outcome;
    int answers;
    bool ready;
  };
  const Case cases[] = {{ScriptedOutcome::Succeed, 1, true}, {ScriptedOutcome::Fail, 1, false},
                        {ScriptedOutcome::Never, 0, false}};
  for (const Case& c : cases) {
    service.scriptStart(c.outcome, "offline");
    int answers = 0;
    // These starting values are what the Never case is compared with, as nothing overwrites them.
    AdStartStatus status{false, ""};
    service.initialize([&](const AdStartStatus& s) {
      ++answers;
      status = s;
    });
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(status.ready, c.ready);
    // Compares two truths: the scripted text must appear on failure and must not appear otherwise,
    // though it is scripted in all three cases.
    EXPECT_EQ(status.description == "offline", c.outcome == ScriptedOutcome::Fail);
  }
  EXPECT_EQ(service.initializeCalls(), 3);
}

// Runs five outcomes against four kinds of ad. An ad and an error are independent here: Both
// delivers the two together, and Neither answers once with a null ad and no error, so a caller
// cannot infer one from the other.
TEST_F(Ads, EveryKindLoadsOnceAnsweredPerRequestAsTheUnitIsScripted) {
  struct Case {
    AdLoadOutcome outcome;
    int answers;
    bool ad;
    bool error;
  };
  const Case cases[] = {{AdLoadOutcome::Fill, 1, true, false},
                        {AdLoadOutcome::Error, 1, false, true},
                        {AdLoadOutcome::Both, 1, true, true},
                        {AdLoadOutcome::Neither, 1, false, false},
                        {AdLoadOutcome::Never, 0, false, false}};
  for (const Case& c : cases) {
    service.scriptAdUnit("unit", {.load = c.outcome, .loadError = {3, "No fill."}});
    struct Got {
      int answers = 0;
      bool ad = false;
      std::optional<AdError> error;
    };
    Got got[4];
    // Builds a callback that fills one slot. The inner lambda is generic because each kind hands
    // over its own pointer type, and it keeps a reference, so the slot must live until the answer.
    const auto answer = [](Got& g) {
      return [&g](auto ad, std::optional<AdError> error) {
        ++g.answers;
        g.ad = ad != nullptr;
        g.error = error;
      };
    };
    InterstitialAd::load("unit", {}, answer(got[0]));
    RewardedAd::load("unit", {}, answer(got[1]));
    RewardedInterstitialAd::load("unit", {}, answer(got[2]));
    AppOpenAd::load("unit", {}, answer(got[3]));
    for (const Got& g : got) {
      EXPECT_EQ(g.answers, c.answers) << static_cast<int>(c.outcome);
      EXPECT_EQ(g.ad, c.ad) << static_cast<int>(c.outcome);
      EXPECT_EQ(g.error.has_value(), c.error) << static_cast<int>(c.outcome);
      // Without an error the fallback supplies the same text, so this line tests the message only
      // where an error came.
      EXPECT_EQ(g.error.value_or(AdError{3, "No fill."}).toString(), "Code 3: No fill.");
    }
  }
  const std::vector<AdRequestRecord> log = service.requests();
  // 5 outcomes times 4 kinds gives 20. Requests that were never answered are logged too.
  ASSERT_EQ(log.size(), 20u);
  EXPECT_EQ(log[0].kind, AdKind::Interstitial);
  EXPECT_EQ(log[1].kind, AdKind::Rewarded);
  EXPECT_EQ(log[2].kind, AdKind::RewardedInterstitial);
  EXPECT_EQ(log[3].kind, AdKind::AppOpen);
  EXPECT_EQ(service.requestCount("unit"), 20);
}

TEST_F(Ads, ABlankUnitIsRefusedWithAnError) {
  std::optional<AdError> error;
  // Starts as true so that a callback which never ran would fail the check below.
  bool ad = true;
  RewardedAd::load("  ", {}, [&](std::shared_ptr<RewardedAd> a, std::optional<AdError> e) {
    ad = a != nullptr;
    error = e;
  });
  EXPECT_FALSE(ad);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Invalid ad unit id.");
  // The refused request is still counted, under the blank id as it was given.
  EXPECT_EQ(service.requestCount("  "), 1);
}

TEST_F(Ads, AShownAdIsATestAdOnScreenUntilItsCloseButtonIsPressed) {
  service.scriptAdUnit("unit-1", {.paid = {250, "EUR"}});
  auto ad = loadInterstitial("unit-1");
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->responseInfo().toString(), "{ResponseId: sim-1, AdUnitId: unit-1, Adapter: simulated}");
  EXPECT_TRUE(ad->canShowAd());
  ad->show();
  // An ad can be shown once: it stops being showable as soon as it opens, not when it closes.
  EXPECT_FALSE(ad->canShowAd());
  EXPECT_EQ(service.showingAd(), ad);
  // The scripted payment replaces the default one, and the three events have arrived by the time
  // show returns.
  EXPECT_EQ(events, (Events{"opened", "impression", "paid 250 EUR"}));
  GameObject* panel = service.testAdObject();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->transform().findDeep("Heading"), nullptr);
  EXPECT_EQ(panel->transform().findDeep("Ad Unit")->gameObject().getComponent<Text>()->text(), "unit-1");
  EXPECT_EQ(panel->transform().findDeep("Countdown"), nullptr);  // no reward for this kind

  eng.step();
  ASSERT_EQ(service.testAdObject(), panel);  // it stays until closed
  pressClose();
  EXPECT_EQ(events.back(), "closed");
  EXPECT_EQ(service.showingAd(), nullptr);
  // Returns false because the button has already closed the ad.
  EXPECT_FALSE(service.closeShowingAd());
  // Taken while the panel still exists. The Ref turns false once the object is destroyed, which
  // the step completes; the raw pointer could not tell.
  Ref<GameObject> gone(panel);
  eng.step();
  EXPECT_FALSE(gone);
}

// Three refusals: a scripted failure, another ad on screen, and an ad already used up.
TEST_F(Ads, AShowThatCannotGoOnScreenFails) {
  service.scriptAdUnit("broken", {.failToShow = true, .showError = {5, "Renderer lost."}});
  auto broken = loadInterstitial("broken");
  broken->show();
  EXPECT_EQ(events, (Events{"failed Renderer lost."}));
  // A failed show does not use the ad up, unlike a successful one.
  EXPECT_TRUE(broken->canShowAd());
  EXPECT_EQ(service.showingAd(), nullptr);

  events.clear();
  auto first = loadInterstitial("a");
  auto second = loadInterstitial("b");
  first->show();
  second->show();
  EXPECT_EQ(events.back(), "failed Another full-screen ad is showing.");
  // Closed first, so that the next refusal is due to the ad having been shown and not to one being
  // on screen.
  service.closeShowingAd();
  events.clear();
  first->show();
  EXPECT_EQ(events, (Events{"failed The ad has already been shown."}));
}

// The first round closes at 1.5 s of 2 and earns nothing; the second runs past the end and earns
// once. The count is not reset between rounds, so the order false, true is needed for the expected
// 0 and then 1.
TEST_F(Ads, ARewardedAdRewardsOnceWhenItsCountdownRunsOutInRealTime) {
  service.setRewardCountdownSeconds(2.0f);
  service.scriptAdUnit("r", {.reward = {"gems", 5}});
  Time::setTimeScale(0);  // a paused game still counts
  int rewards = 0;
  std::string reward;
  for (bool waitForReward : {false, true}) {
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::load("r", {}, [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; });
    ad->show([&](const AdReward& r) {
      ++rewards;
      reward = r.type + " " + std::to_string(static_cast<int>(r.amount));
    });
    EXPECT_EQ(countdownText(), "Reward in 2 s");
    eng.runSeconds(waitForReward ? 2.5f : 1.5f);
    // The label rounds up: 2 - 1.5 leaves 0.5 s, shown as 1.
    EXPECT_EQ(countdownText(), waitForReward ? "Reward earned" : "Reward in 1 s");
    EXPECT_EQ(rewards, waitForReward ? 1 : 0);
    // Another second after the reward would expose a repeated payout.
    if (waitForReward) eng.runSeconds(1.0f);
    service.closeShowingAd();  // closed early, the first ad gives nothing
  }
  Time::setTimeScale(1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(reward, "gems 5");
}

// The closing event has three listeners: the recorder, one that removes the third and destroys the
// ad, and the third itself. The third still runs once, because the list being walked was fixed
// when the event was raised; afterwards the ad has no listeners left.
TEST_F(Ads, ListenersSeeASnapshotSoDetachingOrDestroyingInsideOneIsSafe) {
  auto ad = loadInterstitial("unit");
  int second = 0;
  int secondId = 0;
  // Captures by reference: secondId gets its value only after this lambda is added, and a copied
  // shared_ptr would make the ad own itself.
  ad->onFullScreenContentClosed.add([&] {
    ad->onFullScreenContentClosed.remove(secondId);
    ad->destroy();
  });
  secondId = ad->onFullScreenContentClosed.add([&] { ++second; });
  ad->show();
  service.clickShowingAd();
  service.closeShowingAd();
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(ad->isDestroyed());
  EXPECT_EQ(ad->onFullScreenContentClosed.count(), 0);
  EXPECT_EQ(events, (Events{"opened", "impression", "paid 1000 USD", "clicked", "closed"}));
}

TEST_F(Ads, ADestroyedAdRaisesNothingAndLeavesTheScreen) {
  service.callbacks().setMode(CallbackMode::Held);
  std::shared_ptr<InterstitialAd> held;
  InterstitialAd::load("unit", {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { held = a; });
  EXPECT_EQ(held, nullptr);
  // The result is the number of callbacks delivered, here the one load answer.
  EXPECT_EQ(service.callbacks().releaseHeld(), 1);
  ASSERT_TRUE(held);
  record(*held);
  held->show();
  // Destroyed while its show events are still held. Releasing them afterwards delivers something,
  // yet no listener hears it.
  held->destroy();
  EXPECT_EQ(service.showingAd(), nullptr);
  EXPECT_GT(service.callbacks().releaseHeld(), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(held->canShowAd());
}

// Show and close are called on the test's thread while the listeners run on the worker.
TEST_F(Ads, WorkerDeliveryAnswersOffTheCallingThread) {
  service.callbacks().setMode(CallbackMode::WorkerThread);
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> offThread{false};
  std::shared_ptr<InterstitialAd> loaded;
  InterstitialAd::load("unit", {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) {
    offThread = std::this_thread::get_id() != caller;
    loaded = a;
  });
  // The loaded pointer is not atomic, so it is read only after the queue has drained.
  ASSERT_TRUE(service.callbacks().waitIdle());
  EXPECT_TRUE(offThread.load());
  ASSERT_TRUE(loaded);
  std::atomic<int> closed{0};
  loaded->onFullScreenContentClosed.add([&] { ++closed; });
  loaded->show();
  service.closeShowingAd();
  ASSERT_TRUE(service.callbacks().waitIdle());
  EXPECT_EQ(closed.load(), 1);
}

// Walks one banner through its whole life. The events pile up in a single list, so each check also
// shows that the steps before it raised nothing extra.
TEST_F(Ads, TheBannerLoadsShowsHidesMovesAndEnds) {
  Events got;
  auto banner = BannerView::create("banner-1", AdSize::banner(), AdPosition::Top);
  banner->onLoaded.add([&] { got.push_back("loaded"); });
  banner->onLoadFailed.add([&](AdError e) { got.push_back("load failed " + e.message); });
  banner->onPaid.add([&](AdValue v) { got.push_back("paid " + std::to_string(v.value)); });
  banner->onImpressionRecorded.add([&] { got.push_back("impression"); });
  banner->onClicked.add([&] { got.push_back("clicked"); });
  banner->onFullScreenContentOpened.add([&] { got.push_back("opened"); });
  banner->onFullScreenContentClosed.add([&] { got.push_back("closed"); });
  EXPECT_EQ(banner->size().width, 320);
  EXPECT_EQ(banner->size().height, 50);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_FALSE(banner->responseInfo());

  // A banner is visible from creation, so it is hidden before loading to separate the load from
  // the impression.
  banner->hide();
  banner->loadAd({});
  EXPECT_EQ(got, (Events{"loaded"}));  // no impression while hidden
  ASSERT_TRUE(banner->responseInfo());
  banner->show();
  EXPECT_EQ(got, (Events{"loaded", "impression", "paid 1000"}));
  banner->show();
  EXPECT_EQ(got.size(), 3u);  // one impression per load
  // A banner click also raises opened and closed, where a click on a full-screen ad raises just
  // clicked.
  banner->click();
  banner->setPosition(AdPosition::Bottom);
  EXPECT_EQ(banner->position(), AdPosition::Bottom);
  // Scripting the unit again affects the next load, though the banner already exists.
  service.scriptAdUnit("banner-1", {.load = AdLoadOutcome::Error, .loadError = {2, "Network error."}});
  banner->loadAd({});
  EXPECT_EQ(got, (Events{"loaded", "impression", "paid 1000", "clicked", "opened", "closed",
                         "load failed Network error."}));
  banner->destroy();
  EXPECT_FALSE(banner->isVisible());
  banner->loadAd({});
  banner->show();
  // After destroy, load and show are ignored: the list stays at seven events and the log at two
  // requests, one filled and one failed.
  EXPECT_EQ(got.size(), 7u);
  const std::vector<AdRequestRecord> log = service.requests();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].kind, AdKind::Banner);
}

// The app counts as in the foreground only with both focus and a window that is not minimised.
// Four raw signals therefore make two changes.
TEST_F(Ads, LeavingTheWindowAndComingBackAreBackgroundAndForeground) {
  std::vector<AppState> got;
  service.onAppStateChanged.add([&](AppState s) { got.push_back(s); });
  AppEvents::raiseFocus(false);          // switched to another window
  AppEvents::raiseForeground(false);     // then minimised: still background
  AppEvents::raiseForeground(true);      // restored, but without focus
  AppEvents::raiseFocus(true);           // back
  EXPECT_EQ(got, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
  EXPECT_EQ(service.appState(), AppState::Foreground);
  EXPECT_STREQ(toString(AppState::Background), "Background");

  service.callbacks().setMode(CallbackMode::WorkerThread);
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> offThread{0};
  service.onAppStateChanged.add([&](AppState) {
    if (std::this_thread::get_id() != caller) ++offThread;
  });
  // Minimising alone is enough for Background, although focus was not lost. Ending in the
  // foreground also matters: the listeners refer to locals, and TearDown's signals then change
  // nothing.
  AppEvents::raiseForeground(false);
  AppEvents::raiseForeground(true);
  ASSERT_TRUE(service.callbacks().waitIdle());
  EXPECT_EQ(offThread.load(), 2);
}
