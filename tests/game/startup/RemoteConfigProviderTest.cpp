/*
 * Tests the remote configuration provider that the analytics manager puts in place once it has
 * started, and the dummy one that only returns fallbacks. A test writes a document, or scripts a
 * failure, before StartInit, because the provider fetches and activates while the following frames
 * settle. The values are then read through the provider interface, and the log shows how the fetch
 * ended. The fixture can also hold the fetch answers, so that a provider can be examined before it
 * is ready.
 */
#include <optional>
#include <string>

#include "engine/core/JsonReader.h"
#include "game/startup/DummyRemoteConfigProvider.h"
#include "game/startup/FirebaseRemoteConfigProvider.h"
#include "tests/support/AnalyticsFixture.h"

using engine::LogLevel;
using engine::ScriptedOutcome;
using game::FirebaseManager;
using game::IRemoteConfigProvider;

namespace {

// The record that GetJson fills; describe ties each JSON name to its member. The members' initial
// values differ from those in the "doc" entry, so a field that was not read shows up.
struct AdsDoc {
  bool enabled = false;
  int cooldown = 0;
  void describe(engine::JsonFields& f) {
    f.field("enabled", enabled);
    f.field("cooldown", cooldown);
  }
};

}  // namespace

class Provider : public AnalyticsScene {
 protected:
  // Starts analytics; the provider's fetch answers are held for the test.
  IRemoteConfigProvider* startHeld() {
    // Only the remote service is held, and before the start; the dependency check still gets its
    // answer, so the provider exists while its fetch is pending.
    remote().callbacks().setMode(engine::CallbackMode::Held);
    addManager()->StartInit();
    settle(1);
    return FirebaseManager::RemoteConfigProvider();
  }
  // Releases the held fetch and activation and lets the main thread finish.
  void release() {
    // One release is not enough: activation is asked for only after the main thread has handled
    // the fetch's answer, so each round releases and then steps.
    for (int i = 0; i < 3; ++i) {
      remote().callbacks().releaseHeld();
      eng->step();
    }
  }
};

TEST_F(Provider, EmptyUntilAnalyticsHasStarted) {
  EXPECT_EQ(FirebaseManager::RemoteConfigProvider(), nullptr);
  addManager()->StartInit();
  // Still null right after StartInit, because the rest of the start-up waits for a later frame.
  EXPECT_EQ(FirebaseManager::RemoteConfigProvider(), nullptr);
  settle();
  EXPECT_NE(FirebaseManager::RemoteConfigProvider(), nullptr);
}

TEST_F(Provider, GetRemoteStringIsEmptyWithoutALogLineUntilTheFetchEnds) {
  writeRemote(R"({"greeting":"hello","flag":"on"})");
  IRemoteConfigProvider* provider = startHeld();
  ASSERT_NE(provider, nullptr);
  EXPECT_FALSE(provider->IsReady());
  const std::size_t before = log.entries().size();
  EXPECT_EQ(provider->GetRemoteString("greeting"), "");
  // Reading too early returns the empty string and must not write a warning either.
  EXPECT_EQ(log.entries().size(), before);
  release();
  EXPECT_TRUE(provider->IsReady());
  EXPECT_EQ(provider->GetRemoteString("greeting"), "hello");
  EXPECT_EQ(log.count(LogLevel::Info, "Firebase Remote Config fetch process done"), 1);
  // Needed because the count matches part of a message: the line for a failed fetch begins with
  // the same words and would satisfy the check above too.
  EXPECT_EQ(log.count(LogLevel::Info, "with errors"), 0);
}

TEST_F(Provider, GetBoolFollowsTheBooleanRule) {
  writeRemote(R"({"YES":"YES","yes":"yes","t":"t","one":"1","on":"On","no":"No","zero":"0","F":"F",
                  "off":"off","empty":"","odd":"maybe","num":"2","spaced":" true"})");
  addManager()->StartInit();
  settle();
  IRemoteConfigProvider* provider = FirebaseManager::RemoteConfigProvider();
  ASSERT_NE(provider, nullptr);
  struct Case {
    const char* key;
    bool fallback;
    bool expected;
  };
  // Recognised words are paired with the opposite fallback, so "no" with fallback true must give
  // false and cannot pass by returning the fallback. "odd" and "missing" appear with both
  // fallbacks to show that it is handed back unchanged. An empty value counts as false, unlike a
  // missing key.
  const Case cases[] = {{"YES", false, true},  {"yes", false, true},   {"t", false, true},     {"one", false, true},
                        {"on", false, true},   {"no", true, false},    {"zero", true, false},  {"F", true, false},
                        {"off", true, false},  {"empty", true, false}, {"odd", true, true},    {"odd", false, false},
                        {"num", true, true},   {"spaced", true, true}, {"missing", true, true}, {"missing", false, false}};
  for (const Case& c : cases) EXPECT_EQ(provider->GetBool(c.key, c.fallback), c.expected) << c.key;
}

TEST_F(Provider, AFailedFetchStillMakesItReadyAndServesTheValuesHeld) {
  writeRemote(R"({"k":"earlier"})");
  // This fetch and the activation after it bring "earlier" into the service first; the failure is
  // scripted only afterwards, so that it meets the provider's own fetch.
  remote().fetch(0.0, [](const engine::RemoteConfigAnswer&) {});
  remote().activate([](const engine::RemoteConfigAnswer&) {});
  remote().scriptFetch(ScriptedOutcome::Fail, "network unreachable");
  addManager()->StartInit();
  settle();
  IRemoteConfigProvider* provider = FirebaseManager::RemoteConfigProvider();
  ASSERT_NE(provider, nullptr);
  EXPECT_TRUE(provider->IsReady());
  EXPECT_EQ(provider->GetRemoteString("k"), "earlier");
  EXPECT_EQ(log.count(LogLevel::Error, "network unreachable"), 1);
  EXPECT_EQ(log.count(LogLevel::Info, "Firebase Remote Config fetch process done with errors"), 1);
}

// Here the fetch succeeds and the second stage fails. The provider must still become ready, or
// code waiting for it would wait for ever.
TEST_F(Provider, AFailedActivationEndsTheFetchWithErrors) {
  remote().scriptActivate(ScriptedOutcome::Fail, "activation refused");
  addManager()->StartInit();
  settle();
  ASSERT_NE(FirebaseManager::RemoteConfigProvider(), nullptr);
  EXPECT_TRUE(FirebaseManager::RemoteConfigProvider()->IsReady());
  EXPECT_EQ(log.count(LogLevel::Error, "activation refused"), 1);
  EXPECT_EQ(log.count(LogLevel::Info, "Firebase Remote Config fetch process done with errors"), 1);
}

TEST_F(Provider, AMalformedOrOversizedDocumentIsLoggedAndReadersGetTheirFallbacks) {
  // The first text is cut off, the second carries 2000 characters of padding against the limit of
  // 1024 set below, and the third nests five arrays inside an object against the limit of 4.
  const std::string cases[] = {R"({"flag":"yes",)", R"({"flag":"yes","pad":")" + std::string(2000, 'x') + "\"}",
                               R"({"flag":[[[[["yes"]]]]]})"};
  for (const std::string& text : cases) {
    freshRun();
    log.clear();
    // Set after freshRun, which replaces the service, and before the start that reads the
    // document.
    remote().setLimits({1024, 4});
    writeRemote(text);
    addManager()->StartInit();
    settle();
    IRemoteConfigProvider* provider = FirebaseManager::RemoteConfigProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(provider->IsReady());
    EXPECT_EQ(log.count(LogLevel::Error, "Remote configuration"), 1) << text.substr(0, 40);
    EXPECT_TRUE(provider->GetBool("flag", true));
    // Asked with both fallbacks: had "yes" been taken from the rejected document, this one would
    // return true.
    EXPECT_FALSE(provider->GetBool("flag", false));
    EXPECT_EQ(provider->GetRemoteString("flag"), "");
  }
}

// A value may be a JSON object or a text that itself holds JSON. Blank and missing entries both
// count as empty and give a warning, while text that cannot be parsed gives an error; in all three
// cases the result is an empty optional.
TEST_F(Provider, GetJsonFillsARecordOrWarnsOrLogsTheParseError) {
  writeRemote(R"({"doc":{"enabled":true,"cooldown":30},"text":"{\"cooldown\":5}","blank":"   ","bad":"{oops"})");
  addManager()->StartInit();
  settle();
  IRemoteConfigProvider* provider = FirebaseManager::RemoteConfigProvider();
  ASSERT_NE(provider, nullptr);
  std::optional<AdsDoc> doc = provider->GetJson<AdsDoc>("doc");
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->enabled);
  EXPECT_EQ(doc->cooldown, 30);
  ASSERT_TRUE(provider->GetJson<AdsDoc>("text"));
  EXPECT_EQ(provider->GetJson<AdsDoc>("text")->cooldown, 5);
  EXPECT_FALSE(provider->GetJson<AdsDoc>("blank"));
  EXPECT_EQ(log.count(LogLevel::Warning, "Remote config json empty: blank"), 1);
  EXPECT_FALSE(provider->GetJson<AdsDoc>("missing"));
  EXPECT_EQ(log.count(LogLevel::Warning, "Remote config json empty: missing"), 1);
  EXPECT_FALSE(provider->GetJson<AdsDoc>("bad"));
  // The expected text ends at the line break after the key, so whatever the message says after it
  // is not fixed here.
  EXPECT_EQ(log.count(LogLevel::Error, "Failed parsing remote json: bad\n"), 1);
}

TEST(DummyProvider, AlwaysReadyAndOnlyFallbacks) {
  game::DummyRemoteConfigProvider provider;
  provider.Initialize();
  EXPECT_TRUE(provider.IsReady());
  EXPECT_EQ(provider.GetRemoteString("k"), "");
  EXPECT_TRUE(provider.GetBool("k", true));
  EXPECT_FALSE(provider.GetBool("k", false));
  EXPECT_FALSE(provider.GetJson<AdsDoc>("k"));
}
