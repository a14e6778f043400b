/*
 * Feeds AdsRemoteSettings::Load() good and bad remote documents and checks what is kept and what
 * is logged. Each row's text is wrapped by remoteWith as a string value and put in place by
 * startRun; Load() then reads it, and IsLoaded(), the log and Config() are checked in that order.
 * Config() is looked at only for documents that loaded. The last test leaves out startRun, so
 * Load() meets no provider at all.
 */
#include <functional>
#include <string>

#include "game/ads/AdsRemoteSettings.h"
#include "tests/game/ads/AdsSettingsFixture.h"

using engine::LogLevel;
using game::AdsRemoteConfig;
using game::AdsRemoteSettings;

namespace {

// The document travels as a JSON string inside the outer JSON object; dump() escapes its quotes,
// so even malformed text arrives unchanged.
std::string remoteWith(const std::string& documentText) {
  return nlohmann::json{{"ads_config_json", documentText}}.dump();
}

}  // namespace

// A wrong member costs only itself: "enabled":"off" leaves the default true and an over-long
// identifier becomes empty, while the document still loads. A fault of the whole text, such as its
// size, depth or syntax, rejects it. The oversize row has 65536 filler characters plus 10 around
// them, just over the limit.
TEST_F(AdsSettings, TheRemoteDocumentIsReadWithinLimitsAndNeverThrows) {
  // One character past the limit, the shortest identifier that must be dropped.
  const std::string longId(AdsRemoteSettings::MaxAdUnitIdLength + 1, 'x');
  struct Case {
    const char* name;
    std::string document;
    bool loaded;
    const char* providerLine;  // a warning or error of the provider or the reader, or ""
    std::function<void(const AdsRemoteConfig&)> check;
  };
  const Case cases[] = {
      {"full",
       R"({"version":3,"ads_enabled":false,
           "banner_main":{"enabled":true,"android":"b-a","ios":"b-i"},"rewarded":{"android":"r-a"},
           "interstitial_default":{"enabled":false},"interstitial_pause":{},"interstitial_gameover":{},
           "interstitial_levelcomplete":{},"app_open":{"android":"o-a"},"unknown":[1,2]})",
       true, "",
       [](const AdsRemoteConfig& c) {
         EXPECT_EQ(c.version, 3);
         EXPECT_FALSE(c.ads_enabled);
         // The sections given as {} must be present too. Stopping here keeps the checks below from
         // reading a section that is absent.
         ASSERT_TRUE(c.banner_main && c.rewarded && c.interstitial_default && c.interstitial_pause &&
                     c.interstitial_gameover && c.interstitial_levelcomplete && c.app_open);
         EXPECT_EQ(c.banner_main->ios, "b-i");
         EXPECT_EQ(c.rewarded->android, "r-a");
         EXPECT_TRUE(c.rewarded->enabled);
         EXPECT_FALSE(c.interstitial_default->enabled);
         EXPECT_EQ(c.app_open->android, "o-a");
       }},
      {"empty object", "{}", true, "",
       [](const AdsRemoteConfig& c) {
         EXPECT_EQ(c.version, 1);
         EXPECT_TRUE(c.ads_enabled);
         EXPECT_FALSE(c.banner_main || c.rewarded || c.app_open);
       }},
      {"wrong types keep their defaults",
       R"({"ads_enabled":"no","banner_main":5,"rewarded":{"enabled":"off","android":7},"app_open":null})", true,
       "JSON member 'rewarded.android' should be a string",
       [](const AdsRemoteConfig& c) {
         EXPECT_TRUE(c.ads_enabled);
         EXPECT_FALSE(c.banner_main);
         ASSERT_TRUE(c.rewarded);
         EXPECT_TRUE(c.rewarded->enabled);
         EXPECT_EQ(c.rewarded->android, "");
         EXPECT_FALSE(c.app_open);
       }},
      {"an over-long identifier is dropped", R"({"rewarded":{"android":")" + longId + R"("}})", true,
       "AdsRemoteConfig rewarded.android is longer than 128 characters; ignored",
       [](const AdsRemoteConfig& c) {
         ASSERT_TRUE(c.rewarded);
         EXPECT_EQ(c.rewarded->android, "");
       }},
      {"blank", "  ", false, "Remote config json empty: ads_config_json", nullptr},
      {"malformed", R"({"ads_enabled":)", false, "Malformed JSON", nullptr},
      {"not an object", "[1,2]", false, "JSON document is not an object", nullptr},
      {"oversize", R"({"pad":")" + std::string(64 * 1024, 'x') + R"("})", false, "over the limit of 65536",
       nullptr},
      {"too deep", R"({"banner_main":{"android":[[[[[[[["x"]]]]]]]]}})", false, "nested deeper than the limit of 8",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startRun(remoteWith(c.document), Provider::Ready);
    // Drops what startRun logged, so the exact counts below cover this one Load() alone.
    log.clear();
    AdsRemoteSettings::Load();
    // Ends the test on a mismatch, before a check could read a configuration that is not there.
    ASSERT_EQ(AdsRemoteSettings::IsLoaded(), c.loaded);
    EXPECT_EQ(log.count(LogLevel::Info, "AdsRemoteConfig loaded"), c.loaded ? 1 : 0);
    // Exactly one of the two outcomes is logged per load, and never an exception.
    EXPECT_EQ(log.count(LogLevel::Warning, "Failed loading AdsRemoteConfig"), c.loaded ? 0 : 1);
    EXPECT_EQ(log.count(LogLevel::Exception), 0);
    if (*c.providerLine) {
      EXPECT_TRUE(log.contains(c.providerLine)) << c.providerLine;
    }
    if (c.check) c.check(*AdsRemoteSettings::Config());
  }
}

// A missing provider gets a warning of its own and not the "Failed loading" one, which is kept for
// a document that was read and rejected.
TEST_F(AdsSettings, WithoutAProviderTheDocumentIsNotReadAndStaysAsItWas) {
  AdsRemoteSettings::Load();
  EXPECT_EQ(log.count(LogLevel::Warning, "RemoteConfigProvider null"), 1);
  EXPECT_FALSE(AdsRemoteSettings::IsLoaded());
  EXPECT_EQ(log.count(LogLevel::Warning, "Failed loading AdsRemoteConfig"), 0);
}
