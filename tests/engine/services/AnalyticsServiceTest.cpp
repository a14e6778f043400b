/*
 * Checks that analytics events reach a file as one JSON object per line, and that the scripted
 * dependency check answers as told. Events go in through logEvent while collection is on, and the
 * tests read them back from the file. A flush has to come before reading or deleting the file, and
 * it covers only the service it is called on. Switching collection on writes events of its own,
 * which the expected counts include.
 */
#include "engine/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

using engine::AnalyticsService;
using engine::DependencyAnswer;
using engine::DependencyStatus;
using engine::ScriptedOutcome;

namespace {

class Analytics : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    file = std::filesystem::temp_directory_path() / ("racer-events-" + std::to_string(::getpid())) / "events.jsonl";
    // Starts without a file, which the first-open event depends on. The folder is not made again
    // here, so creating it is left to the service.
    std::filesystem::remove_all(file.parent_path());
    service.setEventFile(file);
  }
  void TearDown() override {
    EXPECT_TRUE(service.flushEvents());  // nothing written after the folder goes
    std::filesystem::remove_all(file.parent_path());
  }

  // Flushes, then parses the file line by line; a file that does not exist gives an empty list.
  // The ordered JSON type keeps keys as written, where the default one would sort them and hide
  // their order.
  std::vector<nlohmann::ordered_json> lines() {
    EXPECT_TRUE(service.flushEvents());
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }

  engine::Engine eng;
  AnalyticsService& service = AnalyticsService::instance();
  std::filesystem::path file;
};

}  // namespace

TEST_F(Analytics, EventsAreWrittenOnlyWhileCollectionIsOnWithTypedParametersInOrder) {
  service.logEvent("dropped");
  service.setCollectionEnabled(true);
  // The C++ type of a value picks its JSON type, so 2 must come back as an integer and 61.5 as a
  // float.
  service.logEvent("race_end", {{"place", std::int64_t{2}}, {"time", 61.5}, {"car", std::string("Vex")}});
  service.logEvent("log event");
  std::vector<nlohmann::ordered_json> got = lines();
  // The first open, the session start and the two events logged after switching on; "dropped" came
  // too early.
  ASSERT_EQ(got.size(), 4u);
  // Switching collection on began a session.
  EXPECT_EQ(got[0]["event"], AnalyticsService::kFirstOpenEvent);
  EXPECT_EQ(got[1]["event"], AnalyticsService::kSessionStartEvent);
  // Removes the two session lines, so that index 0 below is race_end.
  got.erase(got.begin(), got.begin() + 2);
  EXPECT_EQ(got[0]["event"], "race_end");
  EXPECT_TRUE(got[0]["params"]["place"].is_number_integer());
  EXPECT_EQ(got[0]["params"]["place"], 2);
  EXPECT_TRUE(got[0]["params"]["time"].is_number_float());
  EXPECT_EQ(got[0]["params"]["time"], 61.5);
  EXPECT_EQ(got[0]["params"]["car"], "Vex");
  std::vector<std::string> order;
  for (const auto& [name, value] : got[0]["params"].items()) order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"place", "time", "car"}));
  EXPECT_TRUE(got[1]["params"].empty());
  // The service's own two events count as logged, the dropped one does not.
  EXPECT_EQ(service.eventsLogged(), 4u);
}

TEST_F(Analytics, EverySessionStartsWithItsOwnEventAndOnlyTheFirstOpensTheFile) {
  service.setCollectionEnabled(true);
  service.setCollectionEnabled(true);  // already on: no new session
  // Puts the first session on disk before the second service looks at the file, which fixes the
  // order of lines as well.
  ASSERT_TRUE(service.flushEvents());
  AnalyticsService later;  // the next run, with the same file
  later.setEventFile(file);
  later.setCollectionEnabled(true);
  // lines() flushes only the fixture's service, so this one needs its own flush.
  ASSERT_TRUE(later.flushEvents());
  std::vector<std::string> names;
  for (const auto& line : lines()) names.push_back(line["event"]);
  EXPECT_EQ(names, (std::vector<std::string>{"first_open", "session_start", "session_start"}));
}

TEST_F(Analytics, DefaultEventFileSitsInTheDataFolder) {
  // A new instance is needed because SetUp has pointed the shared one at the temporary file.
  AnalyticsService fresh;
  EXPECT_EQ(fresh.eventFile().filename(), "analytics.jsonl");
  EXPECT_FALSE(fresh.eventFile().parent_path().empty());
}

// A missing dependency is a successful answer with a status, not a failure. The text "broken" is
// scripted in all cases but handed over only by the failed one.
TEST_F(Analytics, DependencyCheckAnswersAsScripted) {
  struct Case {
    ScriptedOutcome outcome;
    DependencyStatus status;
    bool answered;
    bool failed;
    const char* name;
  };
  const Case cases[] = {{ScriptedOutcome::Succeed, DependencyStatus::Available, true, false, "Available"},
                        {ScriptedOutcome::Succeed, DependencyStatus::Missing, true, false, "Missing"},
                        {ScriptedOutcome::Fail, DependencyStatus::Available, true, true, "Available"},
                        {ScriptedOutcome::Never, DependencyStatus::Available, false, false, "Available"}};
  for (const Case& c : cases) {
    service.scriptDependencyCheck(c.outcome, c.status, "broken");
    bool answered = false;
    DependencyAnswer got;
    service.checkAndFixDependencies([&](const DependencyAnswer& a) {
      answered = true;
      got = a;
    });
    EXPECT_EQ(answered, c.answered);
    // Without an answer, got holds only its defaults and says nothing about the service.
    if (!answered) continue;
    EXPECT_EQ(got.failed, c.failed);
    EXPECT_EQ(got.error, c.failed ? "broken" : "");
    EXPECT_STREQ(engine::toString(got.status), c.name);
  }
  // Includes the check that never answered.
  EXPECT_EQ(service.dependencyChecks(), 4);
}
