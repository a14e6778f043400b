/*
 * Runs the boot sequence on the simulated clock and checks that it reaches the next scene even
 * when a step is skipped, fails or gets no answer. Consent has to end before the Firebase step
 * begins, and a slider shows the progress. A step without a reference is passed over with a
 * warning, and one that stays silent is given up after its timeout. The tests read the results
 * from the log, the slider, the recorded scene loads and the services' counters.
 */
#include "game/boot/PluginInitController.h"

#include <string>

#include "BootFixture.h"
#include "engine/core/Application.h"
#include "game/boot/ConsentController.h"
#include "game/startup/FirebaseManager.h"

using engine::CallbackMode;
using engine::LogLevel;
using engine::ScriptedOutcome;
using game::ConsentController;
using game::FirebaseManager;
using game::PluginInitController;

namespace {

// The three hex escapes are the UTF-8 bytes of an em dash. The space after the last one also ends
// the escape, which would otherwise take in any hex digits that follow.
constexpr const char* kNoConsent = "[PluginInit] No ConsentController assigned \xE2\x80\x94 skipping consent step.";
constexpr const char* kNoFirebase = "[PluginInit] No FirebaseManager assigned \xE2\x80\x94 skipping Firebase step.";
constexpr const char* kNoAds = "[PluginInit] No AdsAdapter root assigned \xE2\x80\x94 skipping ads step.";
constexpr const char* kComplete = "[PluginInit] Boot sequence complete. Loading next scene.";

// The seconds come in as text, so a test fixes the printed form as well as the value: "30" and
// "7.5" have to appear exactly so.
std::string timedOut(const char* step, const char* seconds) {
  return std::string("[PluginInit] ") + step + " step timed out after " + seconds + "s \xE2\x80\x94 continuing anyway.";
}
std::string done(const char* step, const char* seconds) {
  return std::string("[PluginInit] ") + step + " step done in " + seconds + "s.";
}

// Which references the boot gets.
struct Refs {
  bool consent = true;
  bool firebase = true;
  // Off by default, so a test that does not ask for the ads step is spared its wait and gets the
  // skip warning instead.
  bool adsRoot = false;
};

class Boot : public BootWorld {
 protected:
  // The boot scene's objects: the consent component with its automatic flow
  // off, the analytics manager without its own start, and the boot with its
  // progress bar.
  PluginInitController* addBoot(Refs refs = {}) {
    ConsentController* consentController = add<ConsentController>("Consent", [](ConsentController& c) {
      c.autoFlowOnStart = false;
    });
    FirebaseManager* manager = add<FirebaseManager>("Firebase", [](FirebaseManager& m) { m.autoInitOnAwake = false; });
    adsRoot = engine::GameObject::create("Ads");
    // Inactive until the boot wakes it, so finding it active proves that the ads step ran.
    adsRoot->setActive(false);
    bar = slider("Progress");
    return add<PluginInitController>("Boot", [&](PluginInitController& b) {
      // The components exist in every case; a false flag only leaves the reference null, and it is
      // this null that makes the boot skip the step.
      if (refs.consent) b.consentController = consentController;
      if (refs.firebase) b.firebaseManager = manager;
      if (refs.adsRoot) b.adsAdapterRoot = adsRoot;
      b.loadingSlider = bar;
    });
  }

  engine::GameObject* adsRoot = nullptr;
  engine::Slider* bar = nullptr;
};

}  // namespace

TEST_F(Boot, WhenEverythingAnswersAtOnceTheNextSceneLoadsOneSecondAfterStart) {
  addBoot();
  eng.runSeconds(0.2f);
  EXPECT_EQ(log.count(LogLevel::Info, done("Consent", "0.0")), 1);
  EXPECT_EQ(log.count(LogLevel::Info, "[PluginInit] Firebase step done in"), 1);
  EXPECT_EQ(log.count(LogLevel::Warning, kNoAds), 1);
  // The steps are over but the second is not, so the bar rests at 0.95 and no scene has been
  // loaded.
  EXPECT_FLOAT_EQ(bar->value(), 0.95f);
  EXPECT_TRUE(loads.empty());
  eng.runSeconds(1.0f);
  ASSERT_EQ(loadedScenes(), std::vector<std::string>{"Next"});
  EXPECT_NEAR(loads[0].at, 1.0f, 0.05f);
  EXPECT_EQ(log.count(LogLevel::Info, kComplete), 1);
  EXPECT_EQ(log.count(LogLevel::Warning, "timed out"), 0);
}

TEST_F(Boot, SilentConsentTimesOutAfterThirtySecondsOfRealTimeAlsoAtTimeScaleZero) {
  consent().scriptUpdate(ScriptedOutcome::Never);
  // Game time stands still from here on, so a timeout measured in game time would never be
  // reached.
  engine::Time::setTimeScale(0);
  addBoot();
  eng.runSeconds(29.9f);
  // No dependency check yet, as the Firebase step waits until consent has answered or timed out.
  EXPECT_EQ(analytics().dependencyChecks(), 0);
  EXPECT_FLOAT_EQ(bar->value(), 0.1f);
  // Brings the total to 30.1 s, just past the limit of 30 s.
  eng.runSeconds(0.2f);
  EXPECT_EQ(log.count(LogLevel::Warning, timedOut("Consent", "30")), 1);
  EXPECT_EQ(analytics().dependencyChecks(), 1);
  // The minimum of one second passed long ago, so the load follows within a few frames.
  eng.runFrames(3);
  EXPECT_EQ(loadedScenes(), std::vector<std::string>{"Next"});
}

TEST_F(Boot, AFailedDependencyCheckEndsTheAnalyticsStepAsDone) {
  // The check itself answers, but with a missing dependency. This is a failed start and not a
  // silent service, so the step must end as done and not by timeout.
  analytics().scriptDependencyCheck(ScriptedOutcome::Succeed, engine::DependencyStatus::Missing);
  analytics().callbacks().setMode(CallbackMode::Held);
  addBoot();
  eng.runFrames(3);
  ASSERT_EQ(analytics().dependencyChecks(), 1);
  // Holds the answer back until two seconds of real time, which is where the "2.0" in the step's
  // log line comes from.
  runUntil(2.0f);
  analytics().callbacks().releaseHeld();
  eng.runFrames(2);
  EXPECT_EQ(log.count(LogLevel::Info, done("Firebase", "2.0")), 1);
  EXPECT_TRUE(FirebaseManager::InitFailed());
}

TEST_F(Boot, WithNoReferencesEveryStepIsSkippedWithItsWarning) {
  addBoot({.consent = false, .firebase = false});
  eng.step();
  for (const char* line : {kNoConsent, kNoFirebase, kNoAds}) EXPECT_EQ(log.count(LogLevel::Warning, line), 1) << line;
  EXPECT_FLOAT_EQ(bar->value(), 0.95f);
  eng.runSeconds(1.05f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  EXPECT_EQ(loadedScenes(), std::vector<std::string>{"Next"});
}

TEST_F(Boot, TheAdsRootWakesAndItsStepWaitsItsTimeOutPrintedAsGiven) {
  struct Case {
    float timeout;
    const char* printed;
  };
  for (const Case& c : {Case{8, "8"}, Case{7.5f, "7.5"}}) {
    SCOPED_TRACE(c.printed);
    log.clear();
    PluginInitController* boot = addBoot({.consent = false, .firebase = false, .adsRoot = true});
    // Set after the component has woken but before its first frame, which is early enough for the
    // ads step to use it.
    boot->adsTimeoutSeconds = c.timeout;
    eng.step();
    EXPECT_TRUE(adsRoot->activeSelf());
    eng.runSeconds(c.timeout + 0.1f);
    EXPECT_EQ(log.count(LogLevel::Warning, timedOut("Ads SDK", c.printed)), 1);
    // Lets the boot finish and load its scene before the next round builds another one.
    eng.runFrames(2);
  }
}

TEST_F(Boot, TheNextSceneByNameOrByIndex) {
  struct Case {
    const char* name;
    int index;
    const char* loaded;
  };
  // The index counts the scenes in the order the fixture registers them, from zero: 1 is Next and
  // 5 is Garage. In the last case the name wins over index 1, which would have loaded Next.
  for (const Case& c : {Case{"", 1, "Next"}, Case{"", 5, "Garage"}, Case{"Named", 1, "Named"}}) {
    SCOPED_TRACE(c.loaded);
    loads.clear();
    PluginInitController* boot = addBoot({.consent = false, .firebase = false});
    boot->nextSceneName = c.name;
    boot->nextSceneBuildIndex = c.index;
    eng.runSeconds(1.1f);
    EXPECT_EQ(loadedScenes(), std::vector<std::string>{c.loaded});
  }
}

TEST_F(Boot, TheScreenStaysAwakeDuringTheBootAndItsSleepSettingComesBackAfter) {
  struct Case {
    int before;
    int after;
  };
  // A setting of 0 does not come back as it was but ends as kSystemSetting, while 120 and
  // kSystemSetting itself return unchanged.
  for (const Case& c : {Case{0, engine::Screen::kSystemSetting}, Case{120, 120},
                        Case{engine::Screen::kSystemSetting, engine::Screen::kSystemSetting}}) {
    SCOPED_TRACE(c.before);
    engine::Screen::setSleepTimeout(c.before);
    addBoot({.consent = false, .firebase = false});
    eng.step();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    // Runs past the one second minimum, so the boot is over and has put the sleep setting back.
    eng.runSeconds(1.1f);
    EXPECT_EQ(engine::Screen::sleepTimeout(), c.after);
  }
}
