/*
 * Checks which ad placements are switched on, from the local configuration and the remote values
 * together. A test prepares the remote side with startRun, builds a validator on a configuration
 * and reads the answers, mostly as one string with a digit per placement. In document mode the
 * remote settings must be loaded before the validator is asked; in boolean mode the single keys
 * decide, and they are read afresh at each question.
 */
#include <string>

#include "game/ads/AdPlacement.h"
#include "game/ads/AdsPlacementValidator.h"
#include "tests/game/ads/AdsSettingsFixture.h"

using game::AdPlacement;
using game::AdsPlacementValidator;

namespace {

// One character per placement in enumeration order, '1' on and '0' off:
// BannerMainMenu, BannerGameplay, InterstitialDefault, ...LevelComplete,
// ...GameOver, ...Pause, ...Splash, ...PreGameplay, Rewarded,
// RewardedInterstitial, AppOpen.
std::string switches(const AdsPlacementValidator& validator) {
  std::string out;
  // The loop relies on the enumeration starting at 0, having no gaps and ending with AppOpen; a
  // placement added after AppOpen would go unchecked.
  for (int p = 0; p <= static_cast<int>(AdPlacement::AppOpen); ++p)
    out += validator.IsPlacementEnabled(static_cast<AdPlacement>(p)) ? '1' : '0';
  return out;
}

// Switches off the seven records listed here. BannerGameplay, both text-switched interstitials and
// RewardedInterstitial have none in it, so they stay on and the expected string is 01000011010.
const char* const kAllRecordsOff =
    R"({"ads_config_json":{"banner_main":{"enabled":false},"rewarded":{"enabled":false},
        "interstitial_default":{"enabled":false},"interstitial_pause":{"enabled":false},
        "interstitial_gameover":{"enabled":false},"interstitial_levelcomplete":{"enabled":false},
        "app_open":{"enabled":false}}})";

}  // namespace

TEST_F(AdsSettings, SwitchesFollowTheModeTheDocumentAndTheRemoteKeys) {
  struct Case {
    const char* name;
    bool boolMode;
    Provider provider;
    const char* remote;
    bool splashLocal;
    bool preGameplayLocal;
    const char* expected;
  };
  // Digits 7 and 8 are the splash and pre-gameplay interstitials, which follow their text switches
  // in both modes. With " FALSE " and "1" the splash goes off by the remote text, while "1" is no
  // switch and leaves the local false, giving 11111100111. In the long boolean row "maybe" counts
  // as on, an absent key counts as on, and an empty value counts as off.
  const Case cases[] = {
      {"no provider", false, Provider::None, "{}", true, true, "11111111111"},
      {"no document", false, Provider::Ready, "{}", true, true, "11111111111"},
      {"document switches ads off", false, Provider::Ready,
       R"({"ads_config_json":{"ads_enabled":false},"splash_interstitial_enabled":"true"})", true, true,
       "00000000000"},
      {"default record off, the splash and pre-gameplay stay on", false, Provider::Ready,
       R"({"ads_config_json":{"interstitial_default":{"enabled":false,"android":"remote-default"}}})", true, true,
       "11011111111"},
      {"every record off", false, Provider::Ready, kAllRecordsOff, true, true, "01000011010"},
      {"a record missing a member is on", false, Provider::Ready,
       R"({"ads_config_json":{"rewarded":{"android":"x"}}})", true, true, "11111111111"},
      {"text switches: trimmed any-case false; \"1\" keeps the local switch", false, Provider::Ready,
       R"({"splash_interstitial_enabled":" FALSE ","pregameplay_interstitial_enabled":"1"})", true, false,
       "11111100111"},
      {"text switches: true wins over the local switch", false, Provider::Ready,
       R"({"splash_interstitial_enabled":"True","pregameplay_interstitial_enabled":"  "})", false, true,
       "11111111111"},
      {"text switches wait for a ready provider", false, Provider::NotReady,
       R"({"splash_interstitial_enabled":"true","pregameplay_interstitial_enabled":"false"})", false, true,
       "11111101111"},
      {"bool mode, no provider", true, Provider::None, R"({"ads_enabled":"false"})", true, true, "11111111111"},
      {"bool mode, ads_enabled false", true, Provider::Ready, R"({"ads_enabled":"false"})", true, true,
       "00000000000"},
      {"bool mode, an empty value reads false", true, Provider::Ready, R"({"ads_enabled":""})", true, true,
       "00000000000"},
      {"bool mode, keys by the boolean rule; odd text is on; the document is ignored", true, Provider::Ready,
       R"({"ads_enabled":"YES","banner_enabled":"0","rewarded_enabled":"no","appopen_enabled":"",
           "interstitial_default_enabled":"maybe","interstitial_pause_enabled":"off",
           "interstitial_gameover_enabled":"On","ads_config_json":{"ads_enabled":false}})",
       true, true, "01111011010"},
      {"bool mode keeps the text switches", true, Provider::Ready,
       R"({"splash_interstitial_enabled":"false","pregameplay_interstitial_enabled":"yes"})", true, false,
       "11111100111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row begins a new run, so settings loaded for one document do not reach the next row.
    startRun(c.remote, c.provider);
    auto config = std::make_shared<game::AdsConfiguration>();
    config->useFirebaseBooleanToggleMode = c.boolMode;
    config->enableSplashInterstitial = c.splashLocal;
    config->enablePreGameplayInterstitial = c.preGameplayLocal;
    // As the ads manager does at its creation.
    if (!c.boolMode) game::AdsRemoteSettings::Load();
    AdsPlacementValidator validator(config);
    EXPECT_EQ(switches(validator), c.expected);
    // The overall switch is separate from the single placements: with every record off ads still
    // count as enabled, and only the rows that expect all zeros report them as disabled.
    EXPECT_EQ(validator.AreAdsEnabled(), std::string(c.expected) != "00000000000");
  }
}

TEST_F(AdsSettings, BooleanKeysAreReadAnewAtEveryQuestion) {
  startRun(R"({"banner_enabled":"off"})", Provider::Ready);
  auto config = std::make_shared<game::AdsConfiguration>();
  config->useFirebaseBooleanToggleMode = true;
  AdsPlacementValidator validator(config);
  EXPECT_FALSE(validator.IsPlacementEnabled(AdPlacement::BannerMainMenu));
  // The validator is kept while the remote value changes from off to on, so an answer stored at
  // construction or at the first question would fail here.
  writeRemote(R"({"banner_enabled":"on"})");
  // The new document has to be fetched and then activated, in this order, before the next
  // question. The answers are ignored because the validator shows the result.
  remote().fetch(0.0, [](const engine::RemoteConfigAnswer&) {});
  remote().activate([](const engine::RemoteConfigAnswer&) {});
  EXPECT_TRUE(validator.IsPlacementEnabled(AdPlacement::BannerMainMenu));
}

TEST_F(AdsSettings, WithoutAConfigurationAssetAdsAreSwitchedOff) {
  startRun("{}", Provider::Ready);
  AdsPlacementValidator validator(nullptr);
  // Counted right after construction and before any question, so the constructor itself must
  // report the missing configuration.
  EXPECT_EQ(log.count(engine::LogLevel::Error, "Ads configuration missing; ads are switched off."), 1);
  EXPECT_FALSE(validator.AreAdsEnabled());
  EXPECT_EQ(switches(validator), "00000000000");
}

TEST(AdPlacementNames, LogLinesPrintTheEnumerationName) {
  EXPECT_EQ(game::ToString(AdPlacement::BannerMainMenu), "BannerMainMenu");
  EXPECT_EQ(game::ToString(AdPlacement::InterstitialDefault), "InterstitialDefault");
  EXPECT_EQ(game::ToString(AdPlacement::AppOpen), "AppOpen");
  // A value outside the enumeration prints as its number, so a log line can still be written for
  // it.
  EXPECT_EQ(game::ToString(static_cast<AdPlacement>(42)), "42");
}
