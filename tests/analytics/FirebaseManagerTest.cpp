/*
 * Drives the analytics manager from early events through start-up to the event file, with the
 * dependency check scripted where a test needs a failure. Start-up is asynchronous: StartInit()
 * only begins it, and the result shows after settle() has stepped some frames. Checks read three
 * places: the manager's static state, the captured log and the events written out. Because that
 * state is static, LogEvent() can be called before a manager has started or even been added.
 */
#include <any>
#include <cstdint>
#include <memory>

#include "tests/analytics/AnalyticsFixture.h"

using engine::DependencyStatus;
using engine::LogLevel;
using engine::ScriptedOutcome;
using game::EventParameters;
using game::FirebaseManager;

namespace {
constexpr const char* kQueued = "Firebase not initialized yet \xE2\x80\x94 queuing event: ";
}

TEST_F(AnalyticsScene, EventsLoggedBeforeStartUpAreQueuedThenSentInOrderRightAfterIt) {
  FirebaseManager* manager = addManager();
  FirebaseManager::LogEvent("first");
  FirebaseManager::LogEvent("second", std::make_shared<EventParameters>(EventParameters{{"n", 1}}));
  EXPECT_EQ(log.count(LogLevel::Warning, std::string(kQueued) + "first"), 1);
  EXPECT_EQ(log.count(LogLevel::Warning, std::string(kQueued) + "second"), 1);
  manager->StartInit();
  EXPECT_FALSE(FirebaseManager::IsInitialized());  // resumes on the main thread
  settle();
  ASSERT_TRUE(FirebaseManager::IsInitialized());
  EXPECT_TRUE(analytics.collectionEnabled());
  std::vector<nlohmann::ordered_json> got = events();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]["event"], "first");
  EXPECT_EQ(got[1]["event"], "second");
  EXPECT_EQ(got[1]["params"]["n"], 1);
  // Sent right after the success line, before the provider starts.
  std::vector<engine::LogEntry> entries = log.entries();
  // Finds the first entry whose whole text matches, or gives -1.
  auto at = [&](std::string_view text) {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].message == text) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(at("Firebase initialized successfully."), at("Initializing Firebase Remote Config..."));
  // A missing line gives -1, which would pass the order check above, so its presence is checked
  // separately.
  EXPECT_GE(at("Firebase initialized successfully."), 0);
  FirebaseManager::LogEvent("later");
  EXPECT_EQ(events().size(), 3u);
  // The count matches part of a message, so the bare prefix covers both early warnings. Still two
  // means that "later" went out without being queued.
  EXPECT_EQ(log.count(LogLevel::Warning, kQueued), 2);
}

TEST_F(AnalyticsScene, AFailedStartUpKeepsQueuedEventsUnsentAndDropsLaterOnesSilently) {
  struct Case {
    ScriptedOutcome outcome;
    DependencyStatus status;
    const char* error;
  };
  // The first case has a check that completes but reports a missing dependency; in the second the
  // check itself fails, and its message ends up in the error in place of the status.
  const Case cases[] = {
      {ScriptedOutcome::Succeed, DependencyStatus::Missing, "Could not resolve Firebase dependencies: Missing"},
      {ScriptedOutcome::Fail, DependencyStatus::Available, "Firebase initialization failed: play store gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // The failed state is static and would carry over from the case before, so the loop repeats
    // the resets of SetUp, including the event file after analytics.reset().
    FirebaseManager::ResetForTesting();
    analytics.reset();
    log.clear();
    analytics.setEventFile(dir / "events.jsonl");
    analytics.scriptDependencyCheck(c.outcome, c.status, "play store gone");
    FirebaseManager* manager = addManager();
    FirebaseManager::LogEvent("queued");
    manager->StartInit();
    settle();
    EXPECT_TRUE(FirebaseManager::InitFailed());
    EXPECT_FALSE(FirebaseManager::IsInitialized());
    EXPECT_EQ(FirebaseManager::RemoteConfigProvider(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error, c.error), 1);
    // Counted after the failure has logged its own lines, so an equal count afterwards shows that
    // the later event adds none.
    const std::size_t before = log.entries().size();
    FirebaseManager::LogEvent("after");
    EXPECT_EQ(log.entries().size(), before);
    EXPECT_EQ(analytics.eventsLogged(), 0u);
    // The step lets the destruction finish before the next case adds a manager of its own, since
    // two do not stay side by side.
    engine::destroy(&manager->gameObject());
    eng.step();
  }
}

TEST_F(AnalyticsScene, ParametersGoByTheExactTypeOfTheirValue) {
  addManager()->StartInit();
  settle();
  // The 32-bit and 64-bit integers, float and double stay numbers. A bool becomes the text "true",
  // an empty any becomes "", and a short, though integral, becomes the text "7". The long value, 2
  // to the power 40, would show any cut to 32 bits.
  auto params = std::make_shared<EventParameters>(EventParameters{
      {"int", std::int32_t{5}},
      {"float", 2.5f},
      {"bool", true},
      {"empty", std::any{}},
      {"long", std::int64_t{1} << 40},
      {"double", 0.25},
      {"short", short{7}},
      {"text", std::string("Vex")},
  });
  FirebaseManager::LogEvent("typed", params);
  FirebaseManager::LogEvent("bare");
  std::vector<nlohmann::ordered_json> got = events();
  ASSERT_EQ(got.size(), 2u);
  const auto& p = got[0]["params"];
  EXPECT_TRUE(p["int"].is_number_integer());
  EXPECT_EQ(p["int"], 5);
  EXPECT_TRUE(p["float"].is_number_float());
  EXPECT_EQ(p["float"], 2.5);
  EXPECT_EQ(p["bool"], "true");
  EXPECT_EQ(p["empty"], "");
  EXPECT_EQ(p["long"], std::int64_t{1} << 40);
  EXPECT_EQ(p["double"], 0.25);
  EXPECT_EQ(p["short"], "7");
  EXPECT_EQ(p["text"], "Vex");
  // ordered_json keeps the order of the file where plain json would sort the names, so this proves
  // that parameters are written in the order given.
  std::vector<std::string> order;
  for (const auto& [name, value] : p.items()) order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"int", "float", "bool", "empty", "long", "double", "short", "text"}));
  EXPECT_TRUE(got[1]["params"].empty());
}

TEST_F(AnalyticsScene, BootStartAndTheAutomaticStartCheckDependenciesOnce) {
  FirebaseManager* manager = addManager(true);
  // Two starts by hand come before the automatic one, whose one-second wait ends within the 1.5
  // seconds run here.
  manager->StartInit();
  manager->StartInit();
  eng.runSeconds(1.5f);
  settle();
  EXPECT_EQ(analytics.dependencyChecks(), 1);
  EXPECT_TRUE(FirebaseManager::IsInitialized());
}

TEST_F(AnalyticsScene, AutomaticStartWaitsOneSecond) {
  addManager(true);
  // The two runs bracket the delay: nothing after 0.9 seconds, one check by 1.1.
  eng.runSeconds(0.9f);
  EXPECT_EQ(analytics.dependencyChecks(), 0);
  eng.runSeconds(0.2f);
  settle();
  EXPECT_EQ(analytics.dependencyChecks(), 1);
}

TEST_F(AnalyticsScene, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
  FirebaseManager* first = addManager();
  // Held as a Ref because the object is gone after the step; the Ref then tests false where a
  // plain pointer would dangle.
  engine::Ref<FirebaseManager> second = addManager();
  eng.step();
  EXPECT_FALSE(second);
  EXPECT_EQ(engine::findObjectsOfType<FirebaseManager>().size(), 1u);
  EXPECT_EQ(engine::findObjectsOfType<FirebaseManager>().front(), first);
}

TEST_F(AnalyticsScene, StartUpWithAnswersOnWorkerThreads) {
  writeRemote(R"({"flag":"yes"})");
  // The mode is set before StartInit(), so that the start-up's own answers already come from
  // worker threads.
  analytics.callbacks().setMode(engine::CallbackMode::WorkerThread);
  remote.callbacks().setMode(engine::CallbackMode::WorkerThread);
  FirebaseManager::LogEvent("early");
  addManager()->StartInit();
  // The number of frames until the provider is ready is not fixed here, so up to ten rounds are
  // tried. The provider is null at first and has to be tested before IsReady().
  for (int i = 0; i < 10 && !(FirebaseManager::RemoteConfigProvider() &&
                              FirebaseManager::RemoteConfigProvider()->IsReady());
       ++i) {
    settle(1);
  }
  ASSERT_NE(FirebaseManager::RemoteConfigProvider(), nullptr);
  EXPECT_TRUE(FirebaseManager::RemoteConfigProvider()->IsReady());
  EXPECT_TRUE(FirebaseManager::RemoteConfigProvider()->GetBool("flag", false));
  EXPECT_EQ(events().size(), 1u);
}
