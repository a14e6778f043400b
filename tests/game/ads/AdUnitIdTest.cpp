/*
 * Checks which ad unit id AdUnitProvider hands out for a placement and whether the remote document
 * leaves that placement enabled. A test starts a run with a remote JSON text, loads it through
 * AdsRemoteSettings and then asks a provider built on a local configuration. The provider gets no
 * document of its own, so the load has to come before the question. Id lookup falls back to local
 * ids, while the enabled check has no such fallback.
 */
#include <string>

#include "game/ads/AdPlacement.h"
#include "game/ads/AdUnitProvider.h"
#include "tests/game/ads/AdsSettingsFixture.h"

using engine::LogLevel;
using game::AdPlacement;
using game::AdUnitProvider;

namespace {

// One record for each outcome: rewarded and app_open are usable, interstitial_default is switched
// off, and banner_main holds only blanks. The pause placement has no record at all.
const char* const kRemoteIds =
    R"({"ads_config_json":{"rewarded":{"android":"remote-rewarded"},
        "interstitial_default":{"enabled":false,"android":"remote-default"},
        "banner_main":{"android":"   "},"app_open":{"android":"remote-appopen"}}})";

}  // namespace

TEST_F(AdsSettings, IdentifierChoiceLogsWhereEachIdCameFrom) {
  struct Case {
    const char* name;
    bool testAds;
    bool boolMode;
    const char* remote;
    AdPlacement placement;
    const char* expected;
    // The start of the log line; the placement's name is appended, giving for example "Using LOCAL
    // ad id: Rewarded".
    const char* line;
  };
  const Case cases[] = {
      {"test ads", true, false, kRemoteIds, AdPlacement::Rewarded, "test-rewarded", "Using TEST ad id for: "},
      {"test ads, misspelt field", true, false, "{}", AdPlacement::InterstitialDefault, "test-default",
       "Using TEST ad id for: "},
      {"test ads, no field", true, false, "{}", AdPlacement::BannerGameplay, "", "Using TEST ad id for: "},
      {"boolean-key mode ignores the document", false, true, kRemoteIds, AdPlacement::Rewarded, "local-rewarded",
       "Using LOCAL ad id: "},
      {"remote", false, false, kRemoteIds, AdPlacement::AppOpen, "remote-appopen", "Using REMOTE ad id: "},
      {"blank remote", false, false, kRemoteIds, AdPlacement::BannerMainMenu, "local-banner",
       "Using FALLBACK local ad id: "},
      {"record switched off", false, false, kRemoteIds, AdPlacement::InterstitialDefault, "local-default",
       "Using FALLBACK local ad id: "},
      {"record absent", false, false, kRemoteIds, AdPlacement::InterstitialPause, "local-pause",
       "Using FALLBACK local ad id: "},
      {"no record kind", false, false, kRemoteIds, AdPlacement::InterstitialSplash, "",
       "Using FALLBACK local ad id: "},
      {"document switches ads off", false, false,
       R"({"ads_config_json":{"ads_enabled":false,"rewarded":{"android":"remote-rewarded"}}})",
       AdPlacement::Rewarded, "local-rewarded", "Using FALLBACK local ad id: "},
      {"no document", false, false, "{}", AdPlacement::Rewarded, "local-rewarded", "Using FALLBACK local ad id: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startRun(c.remote, Provider::Ready);
    auto config = distinctIds();
    config->useTestAds = c.testAds;
    config->useFirebaseBooleanToggleMode = c.boolMode;
    if (!c.boolMode) game::AdsRemoteSettings::Load();
    // Drops what loading logged, so the count below covers the lookup alone.
    log.clear();
    AdUnitProvider provider(config);
    EXPECT_EQ(provider.GetId(c.placement), c.expected);
    EXPECT_EQ(log.count(LogLevel::Info, c.line + game::ToString(c.placement)), 1);
  }
}

// Without a document a placement is enabled. With one, ads_enabled set to false turns it off, and
// otherwise it needs a record that is not disabled: an empty rewarded record counts as on, while
// app_open without a record is off.
TEST_F(AdsSettings, TheDocumentOnlySwitchHasItsOwnRule) {
  struct Case {
    const char* remote;
    AdPlacement placement;
    bool expected;
  };
  const Case cases[] = {
      {"{}", AdPlacement::BannerGameplay, true},
      {R"({"ads_config_json":{"ads_enabled":false,"rewarded":{}}})", AdPlacement::Rewarded, false},
      {R"({"ads_config_json":{"rewarded":{}}})", AdPlacement::Rewarded, true},
      {R"({"ads_config_json":{"rewarded":{}}})", AdPlacement::AppOpen, false},
      {R"({"ads_config_json":{"rewarded":{}}})", AdPlacement::InterstitialSplash, false},
      {R"({"ads_config_json":{"app_open":{"enabled":false}}})", AdPlacement::AppOpen, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote);
    startRun(c.remote, Provider::Ready);
    game::AdsRemoteSettings::Load();
    // Several rows share the same document, so the trace cannot tell them apart and the placement
    // is printed as well.
    EXPECT_EQ(AdUnitProvider(distinctIds()).IsPlacementEnabled(c.placement), c.expected)
        << game::ToString(c.placement);
  }
}

TEST_F(AdsSettings, WithoutAConfigurationAssetEveryIdIsEmpty) {
  // A null configuration is accepted here; the lookup then returns an empty id and logs one error
  // naming the placement.
  AdUnitProvider provider(nullptr);
  EXPECT_EQ(provider.GetId(AdPlacement::Rewarded), "");
  EXPECT_EQ(log.count(LogLevel::Error, "No ads configuration; no ad id for: Rewarded"), 1);
}
