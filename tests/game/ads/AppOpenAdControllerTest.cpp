// App-open ads against the simulated SDK, once per delivery of its answers:
// the four-hour life of a loaded ad on the device's local clock, and the
// return to the foreground, which the SDK reports on its own thread and the
// controller turns into one app-open request on the main thread.

#include <chrono>
#include <string>
#include <vector>

#include "engine/input/AppEvents.h"
#include "game/ads/AppOpenAdHandler.h"
#include "game/ads/FullscreenAdState.h"
#include "tests/game/ads/AdControllerFixture.h"
#include "tests/game/ads/AdsRootFixture.h"

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using LocalTime = game::AppOpenAdController::LocalTime;

namespace {

struct TestAppOpen : game::AppOpenAdHandler {};

class AppOpenAds : public AdControllers {
 protected:
  // A handler with its identifier on a clock the test sets.
  TestAppOpen* handler() {
    auto* h = holder->addComponent<TestAppOpen>();
    h->SetAdUnitId("unit-1");
    h->localNow = [this] { return clock; };
    return h;
  }

  LocalTime clock = LocalTime{} + 24h * 20000;
};

RACER_AD_DELIVERIES(AppOpenAds);

TEST_P(AppOpenAds, ALoadedAdLivesFourHoursOnTheLocalClock) {
  TestAppOpen* h = handler();
  EXPECT_FALSE(h->IsReady());
  EXPECT_FALSE(h->ShowAd());  // before any load: no ad, the smallest expiry
  const LocalTime loaded = clock;
  h->LoadAd();
  settle();
  ASSERT_TRUE(h->_appOpenAd);
  EXPECT_EQ(h->_expireTime, loaded + 4h);

  struct Case {
    const char* name;
    LocalTime at;
    bool ready;
  };
  const Case cases[] = {
      {"just loaded", loaded, true},
      {"1 ms before four hours", loaded + 4h - 1ms, true},
      {"at four hours", loaded + 4h, false},
      {"long after", loaded + 30h, false},
      {"the clock set back a day", loaded - 24h, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock = c.at;
    EXPECT_EQ(h->IsReady(), c.ready);
  }

  // Not shown at four hours, and not thrown away either.
  clock = loaded + 4h;
  std::size_t from = mark();
  EXPECT_FALSE(h->ShowAd());
  EXPECT_EQ(lines(from), Lines{"E App open ad [AdUnitId: unit-1] is not ready yet."});
  EXPECT_TRUE(h->_appOpenAd);

  // A fresh ad, loaded two hours in, gets its own four hours.
  clock = loaded + 2h;
  h->DestroyAd();
  h->LoadAd();
  settle();
  EXPECT_EQ(h->_expireTime, loaded + 6h);
  clock = loaded + 6h - 1ms;
  from = mark();
  EXPECT_TRUE(h->ShowAd());
  EXPECT_EQ(lines(from), Lines{"Showing app open ad [AdUnitId: unit-1]."});
  EXPECT_FALSE(h->IsReady());  // shown once
}

TEST_P(AppOpenAds, LoadsAnswerAsTheInterstitialsDoWithTheirOwnLines) {
  struct Case {
    engine::AdLoadOutcome outcome;
    const char* line;
  };
  const Case cases[] = {
      {engine::AdLoadOutcome::Fill,
       "App open ad [AdUnitId: unit-1] loaded with response : {ResponseId: sim-1, AdUnitId: unit-1, Adapter: simulated}"},
      {engine::AdLoadOutcome::Error, "E App open ad [AdUnitId: unit-1] failed to load an ad with error : Code 3: No fill."},
      {engine::AdLoadOutcome::Neither,
       "E Unexpected error: App open ad [AdUnitId: unit-1] load event fired with  null ad and null error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    sdk.reset();
    sdk.callbacks().setMode(GetParam());
    sdk.scriptAdUnit("unit-1", {.load = c.outcome});
    TestAppOpen* h = handler();
    const std::size_t from = mark();
    h->LoadAd();
    h->LoadAd();
    settle();
    EXPECT_EQ(lines(from), (Lines{"Loading app open ad [AdUnitId: unit-1].",
                                  "App open ad [AdUnitId: unit-1] load already in progress, skipping duplicate request.",
                                  c.line}));
    EXPECT_EQ(h->LoadFailed(), c.outcome != engine::AdLoadOutcome::Fill);
    engine::destroyImmediate(h);
  }
  TestAppOpen* blank = holder->addComponent<TestAppOpen>();
  blank->SetAdUnitId(" ");
  blank->LoadAd();
  EXPECT_TRUE(blank->LoadFailed());
  EXPECT_EQ(log.count(engine::LogLevel::Error, "App Open Ad Unit ID missing."), 1);
}

// The foreground report reaches the facade's app-open entry: each request
// that gets through either starts the one flow or is turned away because it
// runs, so requests = flows begun + "already running" lines.
class Foreground : public AdControllers {
 protected:
  void SetUp() override {
    AdControllers::SetUp();
    engine::Time::setTimeScale(0.0f);
    engine::Application::setInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    parts = buildAdsRoot(nullptr);
    parts.facade->skipAppOpen = false;
    manager = engine::GameObject::create("Provider")->addComponent<SilentAdsManager>();
    FlowFacade::SetInstance(manager);
    handler = holder->addComponent<game::AppOpenAdHandler>();
    settle();
  }
  int requests() const {
    return log.count(engine::LogLevel::Info, "begin invoked with seconds") +
           log.count(engine::LogLevel::Info, "App open flow already running.");
  }
  // The foreground handler's lines and those of the state it asks.
  Lines foregroundLines(std::size_t from) const {
    Lines out;
    for (const std::string& l : lines(from))
      if (l.rfind("App State", 0) == 0 || l.rfind("full screen content", 0) == 0 || l.rfind("Blocked", 0) == 0 ||
          l.rfind("showing app open", 0) == 0)
        out.push_back(l);
    return out;
  }
  void leaveAndComeBack() {
    engine::AppEvents::raiseForeground(false);
    engine::AppEvents::raiseForeground(true);
  }

  AdsRootParts parts;
  SilentAdsManager* manager = nullptr;
  game::AppOpenAdHandler* handler = nullptr;
};

RACER_AD_DELIVERIES(Foreground);

TEST_P(Foreground, EachReturnQueuesOneRequestUnlessAFullScreenAdShows) {
  std::size_t from = mark();
  engine::AppEvents::raiseForeground(false);
  settle();
  EXPECT_EQ(foregroundLines(from), Lines{"App State changed to : Background"});

  from = mark();
  engine::AppEvents::raiseForeground(true);
  settle();
  EXPECT_EQ(foregroundLines(from), (Lines{"App State changed to : Foreground",
                                          "full screen content is not being displayed, it is safe to show app open ad... 1",
                                          "showing app open, no other full screen ad is being displayed..."}));
  EXPECT_EQ(requests(), 1);
  leaveAndComeBack();
  leaveAndComeBack();
  settle();
  EXPECT_EQ(requests(), 3);

  // While an ad is on screen the return is turned away and not remembered.
  game::FullscreenAdState::NotifyFullscreenAdOpened();
  engine::AppEvents::raiseForeground(false);
  settle();
  from = mark();
  engine::AppEvents::raiseForeground(true);
  settle();
  EXPECT_EQ(foregroundLines(from), (Lines{"App State changed to : Foreground",
                                "full screen content is being displayed, it is not safe to show app open ad... 3",
                                "Blocked app open due to fullscreen ad state."}));
  game::FullscreenAdState::NotifyFullscreenAdClosed();
  for (int i = 0; i < 8; ++i) eng.step(0.25f);
  EXPECT_EQ(requests(), 3);
}

TEST_P(Foreground, WithoutAQueueTheRequestWaitsForOne) {
  engine::destroyImmediate(engine::GameObject::find("Dispatcher"));
  leaveAndComeBack();
  settle();
  EXPECT_EQ(requests(), 0);
  engine::GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
  settle();
  EXPECT_EQ(requests(), 1);
}

TEST_P(Foreground, AGoneControllerNoLongerListens) {
  engine::destroyImmediate(handler);
  leaveAndComeBack();
  settle();
  EXPECT_EQ(log.count(engine::LogLevel::Info, "App State changed to"), 0);
}

}  // namespace
