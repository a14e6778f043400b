/*
 * Checks how remote texts become cooldown settings, and when the showing flag and the cooldown let
 * another full-screen ad through. The tests first call startRun with a remote document and a
 * provider state, then drive FullscreenAdState through its static members, so what one call sets
 * is seen by the next. An open report raises the flag; a close report lowers it one second later
 * if Initialize has been given a game object, and the cooldown counts from that moment. Frames are
 * stepped by hand, which makes the waits exact.
 */
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ads/FullscreenAdState.h"
#include "game/ads/MonetizationKeys.h"
#include "tests/game/ads/AdsSettingsFixture.h"

using game::FullscreenAdState;

TEST_F(AdsSettings, RemoteTextsReadAsSwitchesAndNumbersOrFallBack) {
  struct Case {
    const char* text;
    char asSwitch;                  // 'T' true, 'F' false, '-' the fallback
    std::optional<float> asNumber;  // empty: the fallback
  };
  // A number must take up the whole trimmed text, be finite and not be negative: "1,5" and "1 000"
  // fall back instead of reading as 1, and "1e999" is too large for a float. "1" is a number but
  // not a switch.
  const Case cases[] = {
      {" TRUE ", 'T', std::nullopt}, {"false", 'F', std::nullopt}, {"1", '-', 1.0f},
      {"yes", '-', std::nullopt},    {"1e1", '-', 10.0f},          {"-5", '-', std::nullopt},
      {"1,5", '-', std::nullopt},    {"+3", '-', 3.0f},            {" 2.5 ", '-', 2.5f},
      {"inf", '-', std::nullopt},    {"nan", '-', std::nullopt},   {"0x10", '-', std::nullopt},
      {"1e999", '-', std::nullopt},  {"1 000", '-', std::nullopt}, {"  ", '-', std::nullopt},
  };
  nlohmann::json document = nlohmann::json::object();
  for (std::size_t i = 0; i < std::size(cases); ++i) document["k" + std::to_string(i)] = cases[i].text;
  startRun(document.dump(), Provider::Ready);

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const std::string key = "k" + std::to_string(i);
    // Asking with opposite fallbacks tells a parsed switch from a fallback: "false" answers false
    // twice and gives 'F', while "yes" answers false, then true, and gives '-'.
    const bool onFalse = FullscreenAdState::ResolveRemoteBool(key, false);
    const bool onTrue = FullscreenAdState::ResolveRemoteBool(key, true);
    EXPECT_EQ(onFalse == onTrue ? (onTrue ? 'T' : 'F') : '-', c.asSwitch);
    EXPECT_EQ(FullscreenAdState::ResolveRemoteFloat(key, 7.0f), c.asNumber.value_or(7.0f));
  }
  EXPECT_FALSE(FullscreenAdState::ResolveRemoteBool("missing", false));
  EXPECT_EQ(FullscreenAdState::ResolveRemoteFloat("missing", 7.0f), 7.0f);
}

TEST_F(AdsSettings, RemoteTextsWaitForAReadyProvider) {
  startRun(R"({"fullscreen_cooldown_enabled":"true","fullscreen_cooldown_seconds":"12"})", Provider::NotReady);
  // Both defaults differ from the remote values, so a text read too early would show up as true or
  // 12.
  FullscreenAdState::ConfigureCooldown(false, 30.0f);
  EXPECT_FALSE(FullscreenAdState::ResolveCooldownEnabled());
  EXPECT_EQ(FullscreenAdState::ResolveCooldownSeconds(), 30.0f);
}

TEST_F(AdsSettings, TheRemoteCooldownOverridesTheConfiguredOne) {
  startRun(R"({"fullscreen_cooldown_enabled":" TRUE ","fullscreen_cooldown_seconds":"1e1"})", Provider::Ready);
  FullscreenAdState::ConfigureCooldown(false, 30.0f);
  EXPECT_TRUE(FullscreenAdState::ResolveCooldownEnabled());
  EXPECT_EQ(FullscreenAdState::ResolveCooldownSeconds(), 10.0f);
}

TEST_F(AdsSettings, TheCooldownKeepsFullscreenAdsApartInRealTime) {
  startRun("{}", Provider::None);
  FullscreenAdState::Initialize(*engine::GameObject::create("Ads"));
  // At time scale 0 scaled time stands still, so the waits below end only if they count real time.
  engine::Time::setTimeScale(0.0f);
  EXPECT_EQ(FullscreenAdState::RemainingCooldown(), 0.0f);

  FullscreenAdState::ConfigureCooldown(true, -5.0f);
  EXPECT_TRUE(log.contains("[FullscreenAdState] Cooldown defaults set: enabled=True, seconds=0"));
  FullscreenAdState::ConfigureCooldown(true, 30.0f);
  // Nothing has closed yet: the first request passes.
  EXPECT_TRUE(FullscreenAdState::CanShowFullscreenAd());

  FullscreenAdState::NotifyFullscreenAdOpened();
  EXPECT_TRUE(FullscreenAdState::IsFullscreenAdShowing());
  FullscreenAdState::NotifyFullscreenAdClosed();
  // Half of the one-second wait: the flag must still be up.
  eng->step(0.5f);
  EXPECT_TRUE(FullscreenAdState::IsFullscreenAdShowing());
  eng->step(0.5f);
  EXPECT_FALSE(FullscreenAdState::IsFullscreenAdShowing());
  // The recorded time is the end of the wait, not the moment of the close report, so the cooldown
  // starts a second after that report.
  const float closed = FullscreenAdState::LastFullscreenAdCloseTime();
  EXPECT_EQ(closed, engine::Time::realtimeSinceStartup());
  EXPECT_TRUE(log.contains("[FullscreenAdState] Fullscreen ad closed now it is safe to display app open ad..."));

  // 10 of the 30 seconds are gone, which leaves the 20.0s in the log line.
  eng->step(10.0f);
  EXPECT_FALSE(FullscreenAdState::CanShowFullscreenAd());
  EXPECT_EQ(log.count(engine::LogLevel::Info,
                      "[FullscreenAdState] Cooldown active, blocking fullscreen ad. Remaining: 20.0s"),
            1);
  // Exactly 30 seconds after the recorded close the request already passes.
  eng->step(20.0f);
  EXPECT_TRUE(FullscreenAdState::CanShowFullscreenAd());

  // With the cooldown off, a showing ad blocks nothing here.
  FullscreenAdState::ConfigureCooldown(false, 30.0f);
  FullscreenAdState::NotifyFullscreenAdOpened();
  EXPECT_TRUE(FullscreenAdState::CanShowFullscreenAd());
}

TEST_F(AdsSettings, EveryCloseReportClearsTheFlagOneSecondAfterItself) {
  startRun("{}", Provider::None);
  FullscreenAdState::Initialize(*engine::GameObject::create("Ads"));
  FullscreenAdState::NotifyFullscreenAdOpened();
  FullscreenAdState::NotifyFullscreenAdClosed();
  eng->step(0.5f);
  // A second ad opens before the first report's wait ends, and goes off
  // the flag with it.
  FullscreenAdState::NotifyFullscreenAdOpened();
  // This is 1 s after the close report but only 0.5 s after the second opening.
  eng->step(0.5f);
  EXPECT_FALSE(FullscreenAdState::IsFullscreenAdShowing());
}

TEST_F(AdsSettings, WithoutARunnerTheFlagGoesOffAtOnceAndNoCloseIsRecorded) {
  startRun("{}", Provider::None);
  // Initialize was not called in this test, so there is no object to run the one-second wait on.
  FullscreenAdState::NotifyFullscreenAdOpened();
  FullscreenAdState::NotifyFullscreenAdClosed();
  EXPECT_FALSE(FullscreenAdState::IsFullscreenAdShowing());
  EXPECT_EQ(FullscreenAdState::LastFullscreenAdCloseTime(), -1e9f);
}
