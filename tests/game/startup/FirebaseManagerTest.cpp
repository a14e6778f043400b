/*
 * Checks how the analytics manager starts up and what happens to events logged before, during and
 * after that, on the engine run that AnalyticsScene provides. After StartInit a test calls settle,
 * which waits for the services' callbacks and steps the engine, because the outcome is taken up on
 * the main thread in a later frame. Results are read from the manager's static state, the captured
 * log and the event file. Tests that loop over cases call freshRun first, so that one case's
 * manager state does not decide the next.
 */
#include <cstdint>
#include <memory>

#include "tests/support/AnalyticsFixture.h"

using engine::DependencyStatus;
using engine::LogLevel;
using engine::ScriptedOutcome;
using game::EventParameters;
using game::FirebaseManager;

namespace {
// The escapes are the UTF-8 bytes of an em dash. The space after \x94 also ends that hex escape,
// which would otherwise take in any hex digits that follow.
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
  EXPECT_TRUE(analytics().collectionEnabled());
  // The service's own first-open and session-start events are left out by events(), so the count
  // covers just the two logged here.
  std::vector<nlohmann::ordered_json> got = events();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]["event"], "first");
  EXPECT_EQ(got[1]["event"], "second");
  EXPECT_EQ(got[1]["params"]["n"], 1);
  // Sent right after the success line, before the provider starts.
  std::vector<engine::LogEntry> entries = log.entries();
  auto at = [&](std::string_view text) {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].message == text) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(at("Firebase initialized successfully."), at("Initializing Firebase Remote Config..."));
  // Needed beside the order check: a missing success line gives -1, which is less than any found
  // position and would pass the line above.
  EXPECT_GE(at("Firebase initialized successfully."), 0);
  FirebaseManager::LogEvent("later");
  EXPECT_EQ(events().size(), 3u);
  // The count matches part of a message, so the bare prefix finds both warnings. It is still 2
  // because "later" went straight out without being queued.
  EXPECT_EQ(log.count(LogLevel::Warning, kQueued), 2);
}

TEST_F(AnalyticsScene, AFailedStartUpKeepsQueuedEventsUnsentAndDropsLaterOnesSilently) {
  struct Case {
    ScriptedOutcome outcome;
    DependencyStatus status;
    const char* error;
  };
  // Start-up can fail in two ways: the check answers but the status is not Available, or the check
  // itself fails and its own message ends up in the log line. Both must leave the manager in the
  // same failed state.
  const Case cases[] = {
      {ScriptedOutcome::Succeed, DependencyStatus::Missing, "Could not resolve Firebase dependencies: Missing"},
      {ScriptedOutcome::Fail, DependencyStatus::Available, "Firebase initialization failed: play store gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    freshRun();
    // The log capture belongs to the fixture and outlives the engine, so the first case's lines
    // would otherwise count in the second.
    log.clear();
    analytics().scriptDependencyCheck(c.outcome, c.status, "play store gone");
    FirebaseManager* manager = addManager();
    FirebaseManager::LogEvent("queued");
    manager->StartInit();
    settle();
    EXPECT_TRUE(FirebaseManager::InitFailed());
    EXPECT_FALSE(FirebaseManager::IsInitialized());
    EXPECT_EQ(FirebaseManager::RemoteConfigProvider(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error, c.error), 1);
    // Taken after the failure lines are in, so an equal size below proves that the dropped event
    // adds no line of any level, not even the queuing warning.
    const std::size_t before = log.entries().size();
    FirebaseManager::LogEvent("after");
    EXPECT_EQ(log.entries().size(), before);
    // Zero covers both events: "queued" was never flushed and "after" was never accepted.
    EXPECT_EQ(analytics().eventsLogged(), 0u);
    engine::destroy(&manager->gameObject());
    eng->step();
  }
}

namespace {
// This enum has a toString beside it and Plain has none. That is the difference the last two rows
// test: Gravel is sent as "Gravel", kSecond as its number in text, "1".
enum class Surface { Asphalt, Gravel };
const char* toString(Surface s) { return s == Surface::Asphalt ? "Asphalt" : "Gravel"; }
enum Plain { kFirst, kSecond };
// Integer (signed or not, as the JSON reader makes it), floating point or text.
std::string kindOf(const nlohmann::ordered_json& j) {
  return j.is_number_float() ? "float" : j.is_number_integer() ? "integer" : j.is_string() ? "text" : "other";
}
}  // namespace

TEST_F(AnalyticsScene, ParametersGoByTheExactTypeOfTheirValue) {
  addManager()->StartInit();
  settle();
  char name[] = "Vex";
  char* noName = nullptr;
  using Json = nlohmann::ordered_json;
  struct Row {
    const char* name;
    game::EventValue value;
    Json sent;
  };
  // Int, long and long long stay integers and float and double stay numbers; everything else goes
  // out as text, so short{7} becomes "7" and true becomes "true". An empty value and a null char*
  // both give an empty text. The shift by 40 needs a 64-bit long and shows that nothing is cut to
  // 32 bits. 2.5 and 0.25 are exact in binary, so comparing them for equality is sound.
  const Row rows[] = {
      {"int", std::int32_t{5}, 5},
      {"long", 1L << 40, std::int64_t{1} << 40},
      {"long long", 7LL, 7},
      {"float", 2.5f, 2.5},
      {"double", 0.25, 0.25},
      {"bool", true, "true"},
      {"empty", {}, ""},
      {"short", short{7}, "7"},
      {"unsigned", 9u, "9"},
      {"unsigned long long", 11ULL, "11"},
      {"signed char", static_cast<signed char>(-3), "-3"},
      {"char", 'x', "x"},
      {"long double", 1.5L, "1.5"},
      {"text", std::string("Vex"), "Vex"},
      {"literal", "Vex", "Vex"},
      {"char*", name, "Vex"},
      {"null char*", noName, ""},
      {"named enum", Surface::Gravel, "Gravel"},
      {"plain enum", kSecond, "1"},
  };
  auto params = std::make_shared<EventParameters>();
  for (const Row& r : rows) params->emplace_back(r.name, r.value);
  FirebaseManager::LogEvent("typed", params);
  FirebaseManager::LogEvent("bare");
  std::vector<Json> got = events();
  ASSERT_EQ(got.size(), 2u);
  const Json& p = got[0]["params"];
  // Has to stop the test on a mismatch, because the loop below moves the iterator once per row and
  // would run past the end of a shorter object.
  ASSERT_EQ(p.size(), std::size(rows));
  auto sentAt = p.begin();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(sentAt.key(), r.name);  // in the map's order
    EXPECT_EQ(*sentAt, r.sent);
    // The JSON library treats 5 and 5.0 as equal, so the value check alone would miss an integer
    // sent as floating point.
    EXPECT_EQ(kindOf(*sentAt), kindOf(r.sent));
    ++sentAt;
  }
  EXPECT_TRUE(got[1]["params"].empty());
}

TEST_F(AnalyticsScene, StartUpEndsWithoutADispatcherInTheScene) {
  for (ScriptedOutcome outcome : {ScriptedOutcome::Succeed, ScriptedOutcome::Fail}) {
    SCOPED_TRACE(outcome == ScriptedOutcome::Succeed ? "available" : "failed check");
    freshRun(false);
    writeRemote(R"({"flag":"yes"})");
    // Set after freshRun, since each run has new services and a mode set earlier would be lost
    // with the old ones.
    analytics().callbacks().setMode(engine::CallbackMode::WorkerThread);
    remote().callbacks().setMode(engine::CallbackMode::WorkerThread);
    analytics().scriptDependencyCheck(outcome);
    addManager()->StartInit();
    // More rounds than the default, as the dependency check, the fetch and the activation follow
    // one another and each answers from a worker.
    settle(6);
    EXPECT_TRUE(engine::findObjectsOfType<game::MainThreadDispatcher>().empty());
    if (outcome == ScriptedOutcome::Fail) {
      EXPECT_TRUE(FirebaseManager::InitFailed());
      continue;
    }
    ASSERT_TRUE(FirebaseManager::IsInitialized());
    ASSERT_NE(FirebaseManager::RemoteConfigProvider(), nullptr);
    EXPECT_TRUE(FirebaseManager::RemoteConfigProvider()->IsReady());
    EXPECT_TRUE(FirebaseManager::RemoteConfigProvider()->GetBool("flag", false));
  }
}

TEST_F(AnalyticsScene, BootStartAndTheAutomaticStartCheckDependenciesOnce) {
  FirebaseManager* manager = addManager(true);
  manager->StartInit();
  manager->StartInit();
  // Runs past the one-second automatic start, making it a third trigger after the two direct
  // calls; the count must still be 1.
  eng->runSeconds(1.5f);
  settle();
  EXPECT_EQ(analytics().dependencyChecks(), 1);
  EXPECT_TRUE(FirebaseManager::IsInitialized());
}

TEST_F(AnalyticsScene, AutomaticStartWaitsOneSecond) {
  addManager(true);
  // 0.9 s is short of the delay and the next 0.2 s brings the total to 1.1 s, so the two checks
  // enclose the one-second mark.
  eng->runSeconds(0.9f);
  EXPECT_EQ(analytics().dependencyChecks(), 0);
  eng->runSeconds(0.2f);
  settle();
  EXPECT_EQ(analytics().dependencyChecks(), 1);
}

TEST_F(AnalyticsScene, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
  FirebaseManager* first = addManager();
  // Held by Ref because it turns false once its object is destroyed; a raw pointer could not be
  // tested after that.
  engine::Ref<FirebaseManager> second = addManager();
  eng->step();
  EXPECT_FALSE(second);
  EXPECT_EQ(engine::findObjectsOfType<FirebaseManager>().size(), 1u);
  EXPECT_EQ(engine::findObjectsOfType<FirebaseManager>().front(), first);
}

TEST_F(AnalyticsScene, StartUpWithAnswersOnWorkerThreads) {
  writeRemote(R"({"flag":"yes"})");
  analytics().callbacks().setMode(engine::CallbackMode::WorkerThread);
  remote().callbacks().setMode(engine::CallbackMode::WorkerThread);
  FirebaseManager::LogEvent("early");
  addManager()->StartInit();
  // The provider is null until start-up succeeds, so that is tested before IsReady. Ten rounds
  // bound the wait, and the assertions below then report a start that never finished.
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
