/*
 * Follows remote configuration from the text of a JSON document to the values a caller reads. The
 * fixture writes documents into a temporary directory and works on the shared service instance. A
 * fetch reads the document and a later activate makes its values visible, so the tests check both
 * steps, and that a failure leaves the earlier values in place. Scripted outcomes stand in for
 * real answers, and one test moves the callbacks to a worker thread.
 */
#include "engine/services/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

using engine::RemoteConfigAnswer;
using engine::RemoteConfigService;
using engine::ScriptedOutcome;

namespace {

class RemoteConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("racer-remote-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path write(const std::string& name, const std::string& text) {
    std::filesystem::path file = dir / name;
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before its path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  // Fetch then activate, inline; the failed answer's error, or "".
  std::string fetchAndActivate() {
    // This text stays when the callback does not run, which tells silence from success, an empty
    // string. Being non-empty, it also skips the activation. The lambda captures this local by
    // reference, so the helper suits callbacks that run before fetch returns.
    std::string error = "(no answer)";
    service.fetch(0.0, [&](const RemoteConfigAnswer& a) { error = a.failed ? a.error : ""; });
    if (error.empty()) service.activate([](const RemoteConfigAnswer&) {});
    return error;
  }

  engine::Engine eng;
  RemoteConfigService& service = RemoteConfigService::instance();
  std::filesystem::path dir;
};

}  // namespace

TEST(RemoteConfigRule, BooleanTextsIgnoringCaseAndNothingForOtherText) {
  struct Case {
    const char* text;
    std::optional<bool> expected;
  };
  // Empty text counts as false, not as unknown. Blanks are not trimmed and numbers are not
  // interpreted: " yes", "2" and "1.0" give no value.
  const Case cases[] = {{"1", true},      {"true", true},   {"T", true},    {"YES", true},  {"y", true},
                        {"On", true},     {"0", false},     {"False", false}, {"f", false}, {"NO", false},
                        {"n", false},     {"off", false},   {"", false},    {"2", std::nullopt},
                        {" yes", std::nullopt}, {"enabled", std::nullopt}, {"1.0", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(RemoteConfigService::parseBool(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(RemoteConfig, FetchReadsTheDocumentAndActivateMakesItVisible) {
  service.setDocumentPath(write("rc.json", R"({"a":"on","n":12.5,"doc":{"x":[1,2]},"nil":null})"));
  std::string error = "(no answer)";
  service.fetch(0.0, [&](const RemoteConfigAnswer& a) { error = a.failed ? a.error : ""; });
  EXPECT_EQ(error, "");
  EXPECT_EQ(service.getString("a"), "");  // fetched, not yet active
  bool activated = false;
  service.activate([&](const RemoteConfigAnswer& a) { activated = a.activated; });
  EXPECT_TRUE(activated);
  EXPECT_EQ(service.getString("a"), "on");
  EXPECT_EQ(service.getBool("a"), true);
  EXPECT_EQ(service.getString("n"), "12.5");
  EXPECT_EQ(service.getString("doc"), R"({"x":[1,2]})");
  EXPECT_EQ(service.getString("nil"), "");
  EXPECT_EQ(service.getString("missing"), "");
  EXPECT_EQ(service.getBool("n"), std::nullopt);
  // getString returns "" for a null and for a missing key alike. getBool tells them apart: the
  // null's empty text parses to false, while a missing key gives no value.
  EXPECT_EQ(service.getBool("nil"), false);
  EXPECT_EQ(service.getBool("missing"), std::nullopt);
}

TEST_F(RemoteConfig, DocumentPathComesFromTheCommandLine) {
  std::filesystem::path file = write("cli.json", R"({"k":"v"})");
  engine::Application::setCommandLineArgs({"racer", "--headless", "--remote-config=" + file.string()});
  EXPECT_EQ(service.documentPath(), file);
  EXPECT_EQ(fetchAndActivate(), "");
  EXPECT_EQ(service.getString("k"), "v");
}

TEST_F(RemoteConfig, NoDocumentFetchesNoValues) {
  EXPECT_EQ(fetchAndActivate(), "");
  EXPECT_EQ(service.getString("k"), "");
}

TEST_F(RemoteConfig, BadDocumentsFailTheFetchAndKeepTheValuesHeld) {
  service.setDocumentPath(write("good.json", R"({"k":"old"})"));
  ASSERT_EQ(fetchAndActivate(), "");
  service.setLimits({64, 4});
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  // The big document has 6 + 100 + 2 = 108 bytes against a limit of 64. The deep one has 21, so
  // size cannot be what fails it; it nests six levels, an object and five arrays.
  const Case cases[] = {
      {"malformed.json", R"({"k": "new",)", "Remote configuration"},
      {"big.json", R"({"k":")" + std::string(100, 'x') + R"("})", "larger than 64 bytes"},
      {"deep.json", R"({"k":[[[[["new"]]]]]})", "Remote configuration"},
      {"array.json", R"(["new"])", "not a JSON object"},
  };
  for (const Case& c : cases) {
    service.setDocumentPath(write(c.name, c.text));
    std::string error = fetchAndActivate();
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(service.getString("k"), "old") << c.name;
  }
  service.setDocumentPath(dir / "absent.json");
  EXPECT_NE(fetchAndActivate().find("Cannot read remote configuration"), std::string::npos);
}

TEST_F(RemoteConfig, ScriptedOutcomes) {
  service.setDocumentPath(write("rc.json", R"({"k":"v"})"));
  service.scriptFetch(ScriptedOutcome::Fail, "offline");
  EXPECT_EQ(fetchAndActivate(), "offline");
  EXPECT_EQ(service.getString("k"), "");
  service.scriptFetch(ScriptedOutcome::Never);
  EXPECT_EQ(fetchAndActivate(), "(no answer)");
  service.scriptFetch(ScriptedOutcome::Succeed);
  service.scriptActivate(ScriptedOutcome::Fail, "no activation");
  std::string activateError;
  service.fetch(0.0, [](const RemoteConfigAnswer&) {});
  service.activate([&](const RemoteConfigAnswer& a) { activateError = a.error; });
  EXPECT_EQ(activateError, "no activation");
  EXPECT_EQ(service.getString("k"), "");
  // The failed and the unanswered fetch count as well as the successful one.
  EXPECT_EQ(service.fetches(), 3);
}

TEST_F(RemoteConfig, WorkerThreadFetchAnswersOffTheCallerThread) {
  service.setDocumentPath(write("rc.json", R"({"k":"v"})"));
  service.callbacks().setMode(engine::CallbackMode::WorkerThread);
  std::atomic<bool> answered{false};
  // The activation is requested from inside the fetch callback, so waitIdle has to cover work
  // queued by a running job too; otherwise the checks below could come before the values are
  // active.
  service.fetch(0.0, [&](const RemoteConfigAnswer& a) {
    if (!a.failed) service.activate([&](const RemoteConfigAnswer&) { answered = true; });
  });
  ASSERT_TRUE(service.callbacks().waitIdle());
  EXPECT_TRUE(answered.load());
  EXPECT_EQ(service.getString("k"), "v");
}
