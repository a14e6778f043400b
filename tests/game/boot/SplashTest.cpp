/*
 * Steps a small boot scene frame by frame and checks which scene the splash code loads, and when.
 * The parameterised cases hold back the remote configuration's callbacks, release them at a chosen
 * moment and compare the load's time, log line and slider with the case. Two plain tests then
 * cover the screen's sleep setting around the loader and the splash manager's jump to the garage.
 */
#include <string>

#include "BootFixture.h"
#include "engine/core/Application.h"
#include "game/boot/SplashManager.h"
#include "game/boot/SplashScreenLoader.h"
#include "game/startup/FirebaseManager.h"

using engine::CallbackMode;
using engine::LogLevel;
using engine::ScriptedOutcome;
using game::FirebaseManager;
using game::SplashManager;
using game::SplashScreenLoader;

namespace {

constexpr const char* kReady = "Remote config process done. Loading next scene.";
constexpr const char* kTimeout = "Splash timeout reached. Continuing anyway.";

struct Case {
  const char* name;
  float readyAt;  // real seconds; never when negative
  bool provider;  // false: the dependency check fails, so none is made
  float minimum;
  float loadedAt;  // real seconds
  // Null when neither line may be logged; otherwise one of the two constants above, because the
  // test picks the log level by comparing this pointer with kTimeout.
  const char* line;
};

class SplashLoader : public BootWorld, public ::testing::WithParamInterface<Case> {
 protected:
  void startRemoteConfig(const Case& c) {
    if (!c.provider) analytics().scriptDependencyCheck(ScriptedOutcome::Succeed, engine::DependencyStatus::Missing);
    remote().callbacks().setMode(CallbackMode::Held);
    // Callbacks are already held here, so the explicit StartInit cannot complete its fetch before
    // run lets it through.
    add<FirebaseManager>("Firebase", [](FirebaseManager& m) { m.autoInitOnAwake = false; })->StartInit();
  }
  // Frames until a scene has loaded or `seconds` have passed; the held fetch
  // is let through at readyAt.
  void run(const Case& c, float seconds) {
    while (loads.empty() && engine::Time::realtimeSinceStartup() < seconds) {
      // True in each pass from readyAt on, so later callbacks run inline too; a negative readyAt
      // never releases the fetch.
      if (c.readyAt >= 0 && engine::Time::realtimeSinceStartup() >= c.readyAt) {
        remote().callbacks().setMode(CallbackMode::Inline);
        remote().callbacks().releaseHeld();
      }
      eng.step();
    }
  }
};

}  // namespace

TEST_P(SplashLoader, LoadsTheSplashSceneOnceTheRemoteConfigurationIsReadyOrAtTenSeconds) {
  const Case& c = GetParam();
  startRemoteConfig(c);
  engine::Slider* bar = slider();
  add<SplashScreenLoader>("Splash", [&](SplashScreenLoader& s) {
    s.minDisplaySeconds = c.minimum;
    s.loadingSlider = bar;
  });
  // Two seconds past the longest expected wait: a late load fails on its time, a missing one on
  // the empty list.
  run(c, 12);
  ASSERT_EQ(loadedScenes(), std::vector<std::string>{"Scenes/splashscreen"});
  // Loaded in the frame after the one that asked.
  EXPECT_NEAR(loads[0].at, c.loadedAt, 0.05f);
  // With the tolerance above this allows only lateness: the 3 s case accepts 3.0 to 3.05.
  EXPECT_GE(loads[0].at, c.loadedAt);
  if (c.line) {
    EXPECT_EQ(log.count(c.line == kTimeout ? LogLevel::Warning : LogLevel::Info, c.line), 1);
    EXPECT_FLOAT_EQ(bar->value(), 0.1f);
  } else {
    EXPECT_EQ(log.count(LogLevel::Info, kReady) + log.count(LogLevel::Warning, kTimeout), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Splash, SplashLoader,
                         ::testing::Values(Case{"ReadyAt0_2s", 0.2f, true, 0.5f, 0.5f, kReady},
                                           Case{"ReadyAt3s", 3.0f, true, 0.5f, 3.0f, kReady},
                                           Case{"NeverReady", -1, true, 0.5f, 10.0f, kTimeout},
                                           Case{"NoProvider", -1, false, 0.5f, 10.0f, kTimeout},
                                           Case{"MinimumZero", -1, true, 0, 0, nullptr}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

class SplashScene : public BootWorld {};

TEST_F(SplashScene, TheLoaderGivesTheScreensSleepSettingBackWhenItsSceneEnds) {
  // Zero comes back as kSystemSetting, while 45 and kSystemSetting come back unchanged.
  for (int before : {engine::Screen::kSystemSetting, 0, 45}) {
    SCOPED_TRACE(before);
    engine::Screen::setSleepTimeout(before);
    add<SplashScreenLoader>("Splash", [](SplashScreenLoader& s) { s.minDisplaySeconds = 0; });
    eng.step();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    eng.step();  // the load replaces its scene
    EXPECT_EQ(engine::Screen::sleepTimeout(), before == 0 ? engine::Screen::kSystemSetting : before);
  }
}

TEST_F(SplashScene, TheSplashManagerLoadsTheGarageAtOnceWithoutAnAdsProvider) {
  add<SplashManager>("Splash Manager", [](SplashManager&) {});
  eng.runFrames(2);
  EXPECT_EQ(loadedScenes(), std::vector<std::string>{"Garage"});
}
